/*
 * Hands out the one Windows implementation of the operating-system seam.
 */
#include "platform/windows/windows_operating_system.h"

namespace nimo::platform {

OperatingSystem& operating_system() {
  static windows::WindowsOperatingSystem system;
  return system;
}

}  // namespace nimo::platform
