/*
 * Registers the game's fixed set of effects and music tracks with a sound manager and applies the
 * player's mute setting to it. The constructor creates the manager and walks the two constant
 * tables, so a new sound needs only a new row. Muting and the master volume are not touched during
 * construction; muteSet and initMasterVolume have to be called for that.
 */
#include "game/lib/SoundMaster.h"

#include <cstdint>

#include "game/Main.h"
#include "game/system/BaseSharedObject.h"

namespace game {
namespace {

using M = MySoundManager;

// One registered effect name. Several names may share one sound with settings of their own: se_eat
// and se_eat_big both use the sound se_eat, at VOLME_20 and VOLME_100. The sound is not looked up
// in this table, so se_kirakiraTouch1 may stand before the se_kirakiraTouch row.
struct SeEntry {
  const char* name;
  const char* sound;  // null: the effect's own name
  // Handed to addSE unchanged; 1 in every row but se_bikkuri_loop, which has 3.
  std::int32_t loops;
  double volume;
};

// In the order the game registers them; every effect starts at offset 0.
constexpr SeEntry kEffects[] = {
    {"se_button", nullptr, 1, M::VOLME_100},
    {"se_cancel", nullptr, 1, M::VOLME_100},
    {"se_page_skip", nullptr, 1, M::VOLME_100},
    {"se_rank_up", nullptr, 1, M::VOLME_100},
    {"se_level_up", nullptr, 1, M::VOLME_100},
    {"se_money", nullptr, 1, M::VOLME_100},
    {"se_tap", nullptr, 1, M::VOLME_80},
    {"se_tap_1", "se_tap", 1, M::VOLME_80},
    {"se_tap_2", "se_tap", 1, M::VOLME_80},
    {"se_full", nullptr, 1, M::VOLME_100},
    {"se_switch", nullptr, 1, M::VOLME_100},
    {"se_pochi", nullptr, 1, M::VOLME_100},
    {"se_camera", nullptr, 1, M::VOLME_100},
    {"se_peta", nullptr, 1, M::VOLME_100},
    {"se_peta_1", "se_peta", 1, M::VOLME_100},
    {"se_peta_2", "se_peta", 1, M::VOLME_100},
    {"se_peta_3", "se_peta", 1, M::VOLME_100},
    {"se_peta_4", "se_peta", 1, M::VOLME_100},
    {"se_peta_5", "se_peta", 1, M::VOLME_100},
    {"se_peta_6", "se_peta", 1, M::VOLME_100},
    {"se_typing", nullptr, 1, M::VOLME_100},
    {"se_electronic_tap", nullptr, 1, M::VOLME_200},
    {"se_bikkuri", nullptr, 1, M::VOLME_100},
    {"se_bikkuri_loop", "se_bikkuri", 3, M::VOLME_80},
    {"se_kiran", nullptr, 1, M::VOLME_100},
    {"se_parameter_up", nullptr, 1, M::VOLME_100},
    {"se_quiz_ok", nullptr, 1, M::VOLME_100},
    {"se_quiz_ng", nullptr, 1, M::VOLME_100},
    {"se_bell", nullptr, 1, M::VOLME_200},
    {"se_jewel", nullptr, 1, M::VOLME_100},
    {"se_eat", nullptr, 1, M::VOLME_20},
    {"se_eat_big", "se_eat", 1, M::VOLME_100},
    {"se_raiten", nullptr, 1, M::VOLME_60},
    {"se_dish", nullptr, 1, M::VOLME_100},
    {"se_paper", nullptr, 1, M::VOLME_100},
    {"se_mekuri", nullptr, 1, M::VOLME_100},
    {"se_gacha_start", nullptr, 1, M::VOLME_100},
    {"se_gacha_get", nullptr, 1, M::VOLME_100},
    {"se_kuji_roll", nullptr, 1, M::VOLME_100},
    {"se_appear", nullptr, 1, M::VOLME_100},
    {"se_item_get", nullptr, 1, M::VOLME_100},
    {"se_thunder", nullptr, 1, M::VOLME_150},
    {"se_minigame_start", nullptr, 1, M::VOLME_100},
    {"se_minigame_finish", nullptr, 1, M::VOLME_100},
    {"se_miniGameCoin", nullptr, 1, M::VOLME_100},
    {"se_kirakiraTouch1", "se_kirakiraTouch", 1, M::VOLME_100},
    {"se_kirakiraTouch2", "se_kirakiraTouch", 1, M::VOLME_100},
    {"se_kirakiraTouch3", "se_kirakiraTouch", 1, M::VOLME_100},
    {"se_kirakiraTouch4", "se_kirakiraTouch", 1, M::VOLME_100},
    {"se_kirakiraTouch5", "se_kirakiraTouch", 1, M::VOLME_100},
    {"se_kirakira", nullptr, 1, M::VOLME_100},
    {"se_slot_stop", nullptr, 1, M::VOLME_100},
    {"se_gun", nullptr, 1, M::VOLME_50},
    {"se_pon", nullptr, 1, M::VOLME_100},
    {"se_pepuri_tap", nullptr, 1, M::VOLME_80},
    {"se_pepuri_tap_1", "se_pepuri_tap", 1, M::VOLME_80},
    {"se_pepuri_tap_2", "se_pepuri_tap", 1, M::VOLME_80},
    {"se_battle_safe", nullptr, 1, M::VOLME_100},
    {"se_battle_critical", nullptr, 1, M::VOLME_100},
    {"se_kemuri", nullptr, 1, M::VOLME_100},
    {"se_gauge_up", nullptr, 1, M::VOLME_200},
    {"se_battle_start", nullptr, 1, M::VOLME_50},
    {"se_smile", nullptr, 1, M::VOLME_100},
    {"se_pyui", nullptr, 1, M::VOLME_100},
    {"se_punin", nullptr, 1, M::VOLME_100},
    {"se_ho", nullptr, 1, M::VOLME_100},
    {"se_happy", nullptr, 1, M::VOLME_100},
    {"se_nyoro", nullptr, 1, M::VOLME_100},
    {"se_gacha_sample", nullptr, 1, M::VOLME_100},
    {"se_kirakiraTouch", nullptr, 1, M::VOLME_80},
    {"se_oven", nullptr, 1, M::VOLME_80},
    {"se_kitchen_1", nullptr, 1, M::VOLME_60},
    {"se_kitchen_2", nullptr, 1, M::VOLME_60},
    {"se_kitchen_3", nullptr, 1, M::VOLME_60},
    {"se_kitchen_4", nullptr, 1, M::VOLME_60},
    {"se_kitchen_5", nullptr, 1, M::VOLME_60},
    {"se_outside_1", nullptr, 1, M::VOLME_100},
    {"se_outside_2", nullptr, 1, M::VOLME_60},
    {"se_outside_3", nullptr, 1, M::VOLME_100},
    {"se_outside_4", nullptr, 1, M::VOLME_100},
    {"se_outside_5", "se_outside_3", 1, M::VOLME_100},
};

// A music track. It has no separate sound field because the constructor passes the name for both.
struct BgmEntry {
  const char* name;
  double startTime;
  double volume;
};

// Each track repeats for as long as it is current.
constexpr std::int32_t kBgmLoops = 30000;
// Only the three bgm_main tracks start at an offset, 80; the others start at 0.
constexpr BgmEntry kTracks[] = {
    {"bgm_main1", 80, M::VOLME_80}, {"bgm_main2", 80, M::VOLME_80}, {"bgm_main3", 80, M::VOLME_80},
    {"bgm_fever", 0, M::VOLME_50},  {"bgm_game", 0, M::VOLME_60},   {"bgm_story", 0, M::VOLME_100},
    {"bgm_gacha", 0, M::VOLME_100},
};

}  // namespace

// The Main argument is ignored: the application object is taken from Main::getInstance() and kept
// for muteSet.
SoundMaster::SoundMaster(Main*, bool enableLog)
    : main(Main::getInstance()), sm(std::make_shared<MySoundManager>()) {
  // Tracing is switched on before the tables are registered, so that it is already active for
  // those calls.
  if (enableLog) sm->traceEnable();
  // A null sound falls back to the name. The se_button row becomes addSE("se_button", "se_button",
  // 0, 1, VOLME_100), while se_tap_1 becomes addSE("se_tap_1", "se_tap", 0, 1, VOLME_80).
  for (const auto& e : kEffects)
    sm->addSE(e.name, e.sound ? e.sound : e.name, 0, e.loops, e.volume);
  for (const auto& t : kTracks) sm->addBGM(t.name, t.name, t.startTime, kBgmLoops, t.volume);
}

// Brings music and effects in line with the saved soundNg value, always both together. The value
// is read only here, so a change to it is not heard until this runs again.
void SoundMaster::muteSet() {
  // Only the value 1 mutes; 0 or 2 turns the sound on. With no application object or no save
  // object the result is false as well, so sound is on by default.
  const bool off = main && main->so && main->so->data["soundNg"].toInt32() == 1;
  if (off) {
    sm->volOffBGM();
    sm->volOffSE();
  } else {
    sm->volOnBGM();
    sm->volOnSE();
  }
}

void SoundMaster::initMasterVolume() { sm->changeMasterVol(); }

}  // namespace game
