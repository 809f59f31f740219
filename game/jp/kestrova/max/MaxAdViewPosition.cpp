/*
 * Defines the banner positions as single objects for the whole program. Equality compares
 * addresses and copying is deleted, so pass them by reference.
 */
#include "game/jp/kestrova/max/MaxAdViewPosition.h"

namespace game {

// Built during static initialisation; initialisers in other files must not rely on them.
const MaxAdViewPosition MaxAdViewPosition::TOP_LEFT("top_left");
const MaxAdViewPosition MaxAdViewPosition::TOP_CENTER("top_center");
const MaxAdViewPosition MaxAdViewPosition::TOP_RIGHT("top_right");
const MaxAdViewPosition MaxAdViewPosition::CENTER_LEFT("center_left");
const MaxAdViewPosition MaxAdViewPosition::CENTERED("centered");
const MaxAdViewPosition MaxAdViewPosition::CENTER_RIGHT("center_right");
const MaxAdViewPosition MaxAdViewPosition::BOTTOM_LEFT("bottom_left");
const MaxAdViewPosition MaxAdViewPosition::BOTTOM_CENTER("bottom_center");
const MaxAdViewPosition MaxAdViewPosition::BOTTOM_RIGHT("bottom_right");

}  // namespace game
