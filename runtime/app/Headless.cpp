/*
 * One plain flag, true at start, behind a getter and a setter.
 */
#include "runtime/app/Headless.h"

namespace rt {
namespace {
bool g_headless = true;
}

bool isHeadless() { return g_headless; }
void setHeadless(bool headless) { g_headless = headless; }

}  // namespace rt
