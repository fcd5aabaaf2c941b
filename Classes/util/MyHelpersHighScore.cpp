// MyHelpers: the three-place high-score lists kept in the key-value store.
#include "util/MyHelpers.h"

#include "util/MyUserDefault.h"

namespace MyHelpers {

namespace {

// Keeps a short descending list of scores per prefix, one integer per key, with places in the keys
// counted from 1. Reading stops at the first value below 1, so such a value marks the end of the
// list and can never be a score.
constexpr int kPlaces = 3;

std::string scoreKey(const std::string& prefix, int place) { return formatString("%s.%d", prefix.c_str(), place); }

}  // namespace

std::vector<int> getHighScores(const std::string& prefix) {
    MyUserDefault* store = MyUserDefault::getInstance();
    std::vector<int> scores;
    for (int place = 1; place <= kPlaces; ++place) {
        int score = store->getIntegerForKey(scoreKey(prefix, place), 0);
        if (score < 1) break;
        scores.push_back(score);
    }
    return scores;
}

// -1 stands for an empty list.
int getHighScore(const std::string& prefix) {
    std::vector<int> scores = getHighScores(prefix);
    return scores.empty() ? -1 : scores.front();
}

// Returns the place counted from 0, or -1 if the score did not make the list. A tie goes ahead of
// its equal: 30 added to 50, 30, 10 returns 1 and leaves 50, 30, 30.
int addHighScore(const std::string& prefix, int score) {
    if (score < 1) return -1;
    std::vector<int> scores = getHighScores(prefix);
    size_t place = 0;
    while (place < scores.size() && scores[place] > score) ++place;
    if (place >= static_cast<size_t>(kPlaces)) return -1;
    scores.insert(scores.begin() + static_cast<long>(place), score);
    if (scores.size() > static_cast<size_t>(kPlaces)) scores.resize(kPlaces);

    MyUserDefault* store = MyUserDefault::getInstance();
    for (size_t i = 0; i < scores.size(); ++i)
        store->setIntegerForKey(scoreKey(prefix, static_cast<int>(i) + 1), scores[i]);
    // A shorter list ends with a 0, so an old entry further down cannot reappear.
    if (scores.size() < static_cast<size_t>(kPlaces))
        store->setIntegerForKey(scoreKey(prefix, static_cast<int>(scores.size()) + 1), 0);
    return static_cast<int>(place);
}

}  // namespace MyHelpers
