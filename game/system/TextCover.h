#pragma once
// Whether the texts on a screen are seen whole. A text is the ink of a text field, or the
// caption a stand-in picture writes on itself. No more than a pixel or two of it may be
// covered by what is drawn above it where that paints opaque (the fills and lines of a
// drawing, the opaque pixels of a picture), or cut away by a mask above it. Three cases are
// not a text the player reads: one covered whole by what hides more than the text (a dialog
// laid over its screen), one covered whole with what it stands on (a button's other face), and
// one behind a dimmer (a translucent drawing over the whole text, drawn between it and what
// covers it) but for a screen laid over the dimmer, which leaves nothing beneath it to be seen.
// A text covered whole by a band that leaves the rest of what it stands on to be seen (a card's
// number under a strip across the cards) is lost, and so is a scene's text (the floor's, the
// cooking stage's) under one of the screen's fixtures whole, one no larger than the text. A
// talk bubble's text runs past no edge of the screen. Only the tree decides: draw order,
// visibility, alpha, bounds, masks and the drawings themselves.
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geom.h"

namespace game {

struct HiddenText {
  std::string text;     // the text's path of names and its words
  rt::Rectangle ink;    // all of its ink, in global coordinates
  std::string how;      // "covered by", "cut by", "across the edge of", "on a button leaving"
  std::string by;       // the path of what does it, or "the mask of <path>", "its picture's edge",
                        // "the display"
  rt::Rectangle where;  // the part covered or cut away, or the edge left
};

// The texts of root's tree that the player sees only in part; `screen` (in global
// coordinates) is what the player sees of the tree, the whole visible display with its margins
// (Stage::displayRect): texts off it are left out.
std::vector<HiddenText> hiddenTexts(const rt::DisplayObject& root, const rt::Rectangle& screen);
// "text (ink) is covered at (where) by what" or "... is cut at (where) by the mask of ...".
std::string describe(const HiddenText& hidden);

}  // namespace game
