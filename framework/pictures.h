#pragma once
// Pictures of a pane bundle (JPEG and PNG resources) decoded into the toolkit's images: 8-bit
// RGBA, premultiplied alpha, rows top to bottom.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/bundle/bundle.h"
#include "platform/toolkit/drawing.h"

namespace vantorel {

// The picture's pixels; none when the file is missing, of another kind, or corrupt.
std::optional<pf::RgbaImage> DecodeJPEG(const std::filesystem::path& file);
std::optional<pf::RgbaImage> DecodePNG(const std::filesystem::path& file);

// The bundle's resource <name>.<type> ("jpg" or "png") as an image; null when it cannot be had.
pf::ImageRef LoadBundlePicture(const pf::Bundle* bundle, const std::string& name, const std::string& type);

}  // namespace vantorel
