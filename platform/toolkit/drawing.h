#pragma once
// Images shown by image views, and the drawing a control's draw handler leaves behind.
// The toolkit keeps what was drawn so a front end can paint it and tests can read it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/toolkit/types.h"

namespace pf {

// 8-bit RGBA, four bytes per pixel (red, green, blue, alpha; premultiplied), rows top to bottom.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
};
using ImageRef = std::shared_ptr<const RgbaImage>;

struct FillRectOp {
  Rect rect;
  double red = 0, green = 0, blue = 0, alpha = 1;  // 0..1
  bool operator==(const FillRectOp&) const = default;
};

// Handed to draw handlers ('cntl' 4) as the event's kEventParamCGContextRef.
class DrawContext {
 public:
  void SetFillColor(double red, double green, double blue, double alpha) {
    fill_ = {Rect{}, red, green, blue, alpha};
  }
  void FillRect(const Rect& rect) {
    FillRectOp op = fill_;
    op.rect = rect;
    ops_.push_back(op);
  }
  const std::vector<FillRectOp>& ops() const { return ops_; }

 private:
  FillRectOp fill_;
  std::vector<FillRectOp> ops_;
};
using CGContextRef = DrawContext*;

}  // namespace pf
