/*
 * Passes the request to show the form to the shared facade.
 */
#include "game/jp/kestrova/ump/ConsentForm/ConsentForm.h"

#include "game/jp/kestrova/ump/UMP.h"

namespace game::ump {

void ConsentForm::show() { UMP::service()->_show(); }

}  // namespace game::ump
