#pragma once
// Points, rectangles and affine matrices in the display tree's coordinates (y grows downward).
#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
  double x = 0;
  double y = 0;

  Point() = default;
  Point(double px, double py) : x(px), y(py) {}
  double length() const { return std::hypot(x, y); }
  Point add(const Point& p) const { return {x + p.x, y + p.y}; }
  Point subtract(const Point& p) const { return {x - p.x, y - p.y}; }
  static double distance(const Point& a, const Point& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
  }
  bool operator==(const Point&) const = default;
};

struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  Rectangle() = default;
  Rectangle(double rx, double ry, double w, double h) : x(rx), y(ry), width(w), height(h) {}

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Point topLeft() const { return {x, y}; }
  Point bottomRight() const { return {right(), bottom()}; }
  Point center() const { return {x + width / 2, y + height / 2}; }
  // Empty when it covers no area.
  bool isEmpty() const { return !(width > 0) || !(height > 0); }
  void setEmpty() { x = y = width = height = 0; }
  // Edges: left and top inside, right and bottom outside.
  bool contains(double px, double py) const {
    return px >= x && px < right() && py >= y && py < bottom();
  }
  bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
  bool intersects(const Rectangle& r) const {
    return !isEmpty() && !r.isEmpty() && r.x < right() && r.right() > x && r.y < bottom() &&
           r.bottom() > y;
  }
  Rectangle intersection(const Rectangle& r) const {
    if (!intersects(r)) return {};
    const double l = std::max(x, r.x), t = std::max(y, r.y);
    return {l, t, std::min(right(), r.right()) - l, std::min(bottom(), r.bottom()) - t};
  }
  // An empty rectangle adds nothing to a union.
  Rectangle unionWith(const Rectangle& r) const {
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    const double l = std::min(x, r.x), t = std::min(y, r.y);
    return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
  }
  void offset(double dx, double dy) {
    x += dx;
    y += dy;
  }
  void inflate(double dx, double dy) {
    x -= dx;
    y -= dy;
    width += 2 * dx;
    height += 2 * dy;
  }
  bool operator==(const Rectangle&) const = default;
};

// | a c tx |
// | b d ty |   maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Matrix() = default;
  Matrix(double ma, double mb, double mc, double md, double mtx, double mty)
      : a(ma), b(mb), c(mc), d(md), tx(mtx), ty(mty) {}

  void identity() { *this = Matrix{}; }
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  // Appends m: the result maps a point through this matrix first, then through m.
  void concat(const Matrix& m) {
    const Matrix r{a * m.a + b * m.c, a * m.b + b * m.d,          c * m.a + d * m.c,
                   c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
    *this = r;
  }
  // this then m, as a new matrix.
  Matrix then(const Matrix& m) const {
    Matrix r = *this;
    r.concat(m);
    return r;
  }
  double determinant() const { return a * d - b * c; }
  // A singular matrix inverts to one that maps everything to the origin.
  void invert() {
    const double det = determinant();
    if (det == 0 || !std::isfinite(det)) {
      *this = Matrix{0, 0, 0, 0, 0, 0};
      return;
    }
    const Matrix r{
        d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    *this = r;
  }
  Matrix inverted() const {
    Matrix r = *this;
    r.invert();
    return r;
  }
  Point transformPoint(const Point& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // The axis-aligned box around the transformed rectangle.
  Rectangle transformRect(const Rectangle& r) const {
    const Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                        transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
  void translate(double dx, double dy) {
    tx += dx;
    ty += dy;
  }
  void scale(double sx, double sy) { concat(Matrix{sx, 0, 0, sy, 0, 0}); }
  // Radians, clockwise on screen.
  void rotate(double angle) {
    const double cs = std::cos(angle), sn = std::sin(angle);
    concat(Matrix{cs, sn, -sn, cs, 0, 0});
  }
  // Scale, then rotate (radians), then translate.
  void createBox(double sx, double sy, double angle = 0, double dx = 0, double dy = 0) {
    const double cs = std::cos(angle), sn = std::sin(angle);
    *this = Matrix{sx * cs, sx * sn, -sy * sn, sy * cs, dx, dy};
  }
  bool operator==(const Matrix&) const = default;
};

}  // namespace rt
