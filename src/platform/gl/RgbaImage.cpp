#include "platform/gl/RgbaImage.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/services/NamedFiles.h"

namespace rc {

std::string writePng(const RgbaImage& image, const std::string& file) {
  if (image.size.x <= 0 || image.size.y <= 0) return "screenshot: the frame is empty";
  const size_t stride = size_t(image.size.x) * 4;
  // PNG rows run from the top; ours from the bottom.
  std::vector<uint8_t> flipped(image.pixels.size());
  for (int y = 0; y < image.size.y; ++y)
    std::copy_n(&image.pixels[size_t(image.size.y - 1 - y) * stride], stride, &flipped[size_t(y) * stride]);
  // Encoded in memory, then written as a named file: a FIFO or a device at the name is refused, never waited on.
  std::string png;
  auto append = [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); };
  if (!stbi_write_png_to_func(append, &png, image.size.x, image.size.y, 4, flipped.data(), static_cast<int>(stride)))
    return "screenshot: cannot encode the frame";
  if (auto why = writeOutputFile(file, png); !why.empty()) return "screenshot: cannot write " + file + ": " + why;
  return {};
}

}  // namespace rc
