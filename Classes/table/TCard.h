// TCard: one playing card, at once its value (rank, suit, serial number, face up or down) and the
// sprite that shows it. Cards are created once per table and then only flipped, re-tinted, moved
// between lists and exchanged in identity; none is copied.
#pragma once

#include "engine/Sprite.h"
#include "engine/Value.h"

#include <functional>
#include <string>
#include <vector>

// The player's chosen designs that decide which pictures a card shows.
struct CardDesigns {
    int cardNo = 1;      // card face design ("options.cardNo")
    int cardBackNo = 0;  // card back design ("options.cardBackNo")
};

class TCard : public engine::Sprite {
public:
    // A new face-down card showing the chosen back; null (with a log line) when the picture does
    // not load. The sprite is scaled to fill width x height.
    static TCard* create(int no, int type);
    // A card with its identity only and no picture, for evaluating hands where no sprite sheet is
    // loaded (tools, benchmarks, headless checks). Faces are never loaded for it.
    static TCard* createValueCard(int no, int type);

    // Picture name of a face: "crd_%c_%d" / "crd_joker" face up; the back's frame name, or the
    // writable-directory path of a downloaded back image, face down.
    static std::string getTypeName(bool open, int no, int type);
    static std::string getTypeName(bool open, int no, int type, const CardDesigns& designs);

    // The designs the game options hold, or a provider's (tests); null goes back to the options.
    using DesignProvider = std::function<CardDesigns()>;
    static void setDesignProvider(DesignProvider provider);
    static CardDesigns currentDesigns();

    // Loads the card sprite sheet of the chosen face design unless one is loaded.
    static void addCardSpriteFrame();
    // After another face design was picked: drops the loaded sheet and loads the new one.
    static void changeCardImage();
    // When a table closes: drops the loaded sheet's frames.
    static void releaseCardImage();

    static void setStandardWidth(int w);  // width = w, height = 1.5 w

    static int mStandardWidth;
    static float width;
    static float height;
    static std::string sCurrentSpriteFrameFile;

    void toOpen();
    void toClose();
    // `open` changes at once; the picture turns over in `duration` (0 or less: 0.4 s): the card
    // narrows to nothing in half the time, the face is exchanged, and it widens back.
    void toOpenAnime(float duration = 0.4f);
    void toCloseAnime(float duration = 0.4f);
    bool isOpen() const { return open; }
    bool isClose() const { return !open; }

    // Shows the face for `open`, `no` and `type`; child marks are visible exactly while open.
    void updateTexture();
    using engine::Sprite::setColor;
    // 0xRRGGBB tint of the card and every child sprite; 0 means none (white).
    void setColor(int rgb);
    int getColorValue() const { return color; }
    // Adds a child sprite shown only while the card is face up.
    void addMark(engine::Sprite* mark);
    // True when the card is touchable and `point` (parent space) lies in its bounding box.
    bool contains(const engine::Vec2& point) const;
    // Swaps rank, suit and serial number with `other` and moves each card's marks to the other;
    // both keep their place, scale and open state and show their new identity.
    void exchange(TCard* other);
    // Standard size, no rotation, visible.
    void reset();

    bool isRed() const { return type == 1 || type == 3; }
    bool isBlack() const { return type == 0 || type == 2; }
    int getValue1() const { return value1; }
    void setValue1(int v) { value1 = v; }
    int getJokerType() const { return value1; }
    void setJokerType(int v) { value1 = v; }

    // Value records: "no", "type", "value1", "touchable", "open", "listIndex", "listType", "key".
    engine::Value toValue() const;
    static engine::Value toValueVector(const std::vector<TCard*>& cards);
    static engine::Value toValueVector(const std::vector<std::vector<TCard*>>& lists);
    // Restores value1, touchable, open, listIndex and listType (not the identity) and the face.
    void fromValue(const engine::ValueMap& record);

    int no = 0;
    int type = 0;
    int key = 0;
    bool open = false;
    bool touchable = false;
    int color = 0;
    int value1 = 0;
    int listType = 0;
    int listIndex = 0;

private:
    TCard() = default;
    bool initCard(int no, int type, bool withPicture);
    // Loads the named picture (a ".png" file or a frame); false when it does not resolve.
    bool showPicture(const std::string& name);
    void fitToStandardSize();
    void flip(bool toOpenState, float duration);

    bool _hasPicture = false;
    bool _flipping = false;
    float _flipScaleX = 1;
};
