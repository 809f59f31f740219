#pragma once
// A loaded consent form. Its one operation asks the facade to show it; the form closing comes as
// a ConsentFormEvent.
namespace game::ump {

class ConsentForm {
 public:
  void show();
};

}  // namespace game::ump
