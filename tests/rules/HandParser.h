// Test helper: hands written as text ("Ah Kh Qh Jh 10h", "JK" for the joker).
#pragma once

#include "rules/CardValue.h"

#include <sstream>
#include <stdexcept>
#include <string>

inline CardValue parseTestCard(const std::string& t) {
    if (t == "JK") return {99, 4};
    static const std::string kSuits = "shcd";
    // The last character is the suit and all before it the rank, so "10h" splits into "10" and
    // "h".
    const std::string rank = t.substr(0, t.size() - 1);
    int no = 0;
    if (rank == "A")
        no = 1;
    else if (rank == "J")
        no = 11;
    else if (rank == "Q")
        no = 12;
    else if (rank == "K")
        no = 13;
    else
        no = std::stoi(rank);
    // The suit is its position in "shcd": "10h" gives {10, 1}.
    return {no, static_cast<int>(kSuits.find(t.back()))};
}

inline HandValues parseTestHand(const std::string& text) {
    std::istringstream in(text);
    HandValues hand;
    // With too few words t stays empty and std::stoi throws.
    for (CardValue& c : hand) {
        std::string t;
        in >> t;
        c = parseTestCard(t);
    }
    return hand;
}
