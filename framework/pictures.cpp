/*
 * Decodes a bundle's JPEG or PNG resource into an RGBA image shared as an ImageRef, and refuses
 * pictures above 4096 × 4096 pixels. LoadBundlePicture picks the decoder by the type string, so
 * any type other than "png" is read as JPEG. The JPEG path expands each RGB scanline to opaque
 * RGBA. The PNG path lets libpng produce RGBA and then premultiplies colour by alpha.
 */
#include "framework/pictures.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace vantorel {
namespace {

// Pictures larger than this are refused: a pane shows small previews and icons.
constexpr long kMaxPixels = 4096L * 4096L;

struct FileCloser {
  // The file is closed when the UniqueFile is destroyed, so every early return from DecodeJPEG
  // releases it.
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// manager comes first, so the err pointer that libjpeg passes to JpegFailed can be cast back to
// the whole struct to reach jump.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// Replaces libjpeg's default error exit, which ends the process, with a jump back to the setjmp in
// DecodeJPEG.
[[noreturn]] void JpegFailed(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void Premultiply(pf::RgbaImage& image) {
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    const unsigned alpha = image.pixels[i + 3];
    if (alpha == 255) continue;
    // Rounds to nearest: a channel of 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    for (std::size_t c = 0; c < 3; ++c)
      image.pixels[i + c] = static_cast<std::uint8_t>((image.pixels[i + c] * alpha + 127) / 255);
  }
}

}  // namespace

std::optional<pf::RgbaImage> DecodeJPEG(const std::filesystem::path& file) {
  UniqueFile in(std::fopen(file.c_str(), "rb"));
  if (!in) return std::nullopt;
  pf::RgbaImage image;
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegFailed;
  errors.manager.output_message = [](j_common_ptr) {};  // a pane logs nothing
  // Any libjpeg error after this point resumes here. The decompressor is destroyed to free its
  // memory, and `in` closes the file on return.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, in.get());
  jpeg_read_header(&info, TRUE);
  // Requests three samples per pixel; the check after jpeg_start_decompress confirms this before
  // the buffers are sized from it.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // Output dimensions are known only after jpeg_start_decompress, so the size limit is tested here
  // rather than after reading the header.
  if (info.output_components != 3 || static_cast<long>(info.output_width) * info.output_height > kMaxPixels) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(image.width) * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
    // The row index is read before jpeg_read_scanlines, which advances output_scanline.
    const std::size_t y = info.output_scanline;
    jpeg_read_scanlines(&info, rows, 1);
    std::uint8_t* out = &image.pixels[y * image.width * 4];
    for (int x = 0; x < image.width; ++x) {
      out[x * 4] = row[x * 3];
      out[x * 4 + 1] = row[x * 3 + 1];
      out[x * 4 + 2] = row[x * 3 + 2];
      out[x * 4 + 3] = 255;
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

std::optional<pf::RgbaImage> DecodePNG(const std::filesystem::path& file) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str())) return std::nullopt;
  // The format is set before PNG_IMAGE_SIZE and png_image_finish_read, so the buffer and the
  // decoded rows both use four bytes per pixel.
  png.format = PNG_FORMAT_RGBA;
  if (static_cast<long>(png.width) * png.height > kMaxPixels) {
    png_image_free(&png);
    return std::nullopt;
  }
  pf::RgbaImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 lets libpng derive the stride from the width, with rows packed top to
  // bottom.
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  // libpng returns straight alpha for this format, while the toolkit images hold premultiplied
  // colour.
  Premultiply(image);
  return image;
}

pf::ImageRef LoadBundlePicture(const pf::Bundle* bundle, const std::string& name, const std::string& type) {
  if (!bundle) return nullptr;
  const std::optional<std::filesystem::path> file = bundle->ResourcePath(name, type);
  if (!file) return nullptr;
  std::optional<pf::RgbaImage> image = type == "png" ? DecodePNG(*file) : DecodeJPEG(*file);
  if (!image) return nullptr;
  return std::make_shared<const pf::RgbaImage>(std::move(*image));
}

}  // namespace vantorel
