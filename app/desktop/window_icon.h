#pragma once
// The window's icon: web/icon.svg drawn at 64 x 64 as a 32-bit BMP (app/desktop/window-icon.bmp),
// built into the program so that no file has to be found at run time.
#include <cstddef>

namespace app::desktop {

extern const unsigned char kWindowIcon[];
extern const std::size_t kWindowIconSize;

}  // namespace app::desktop
