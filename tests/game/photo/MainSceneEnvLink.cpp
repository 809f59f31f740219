// The main screen's test environment, shared with the main screen's own tests.
#include "tests/game/mainscene/MainSceneEnv.cpp"
