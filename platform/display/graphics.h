#pragma once
// Vector line drawing that code does at run time (the path puzzle's glowing lines).
#include <vector>

#include "platform/display/symbol.h"

namespace platform {

class Graphics {
 public:
  struct Segment {
    Point from, to;
    double width;
    Color color;
  };
  void lineStyle(double width, uint32_t rgb, double alpha = 1);
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void clear();
  const std::vector<Segment>& segments() const { return segments_; }
  Rect bounds() const;
  bool contains(Point p) const;

 private:
  std::vector<Segment> segments_;
  Point pen_;
  double width_ = 0;  // no line style yet: lines are not drawn
  Color color_;
};

}  // namespace platform
