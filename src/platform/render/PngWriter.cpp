#include "platform/render/PngWriter.h"

#include "platform/core/FileIO.h"

// The implementation is compiled here, static, so no other stb user can clash with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace sg {

namespace {
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), size_t(size));
}
}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string* why) {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4)
        return fail("no pixels to write");
    // stb's own file writer ignores write errors; encoding to memory leaves the writing to us.
    std::string png;
    if (stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4) == 0 || png.empty())
        return fail("cannot encode the image");
    if (auto err = FileIO::WriteAtomically(path, png)) return fail(*err);
    return true;
}

}  // namespace sg
