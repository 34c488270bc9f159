// The stb functions the renderer calls. Natively they come from Debian's libstb; the browser has
// no such library, so the web build compiles them from the same headers here.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
