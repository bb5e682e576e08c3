// The stb implementations the engine uses, compiled once for the browser build (Debian ships
// them as a library for the desktop). Rect pack first: stb_truetype brings a stand-in otherwise.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_vorbis.h>
