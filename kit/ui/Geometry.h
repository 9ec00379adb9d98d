/*
 * Holds the value types for layout and drawing, compared field by field. The edge getters of a
 * rectangle sort its two ends, so hit tests and intersections work with negative sizes too, while
 * offsetting and insetting change the raw origin and size without sorting them.
 */
#pragma once

#include <algorithm>

namespace kit {

// Points, sizes and rectangles in points (doubles), origin at the top left, y growing down.

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool operator==(const EdgeInsets&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    static Rect make(double x, double y, double width, double height) { return {{x, y}, {width, height}}; }

    bool operator==(const Rect&) const = default;

    // Negative widths and heights count from the far edge, as the platform's geometry does.
    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    // Halving the signed width works for either sign: origin 10 with width -4 gives 8, midway
    // between 6 and 10.
    double midX() const { return origin.x + size.width / 2; }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    double midY() const { return origin.y + size.height / 2; }
    double width() const { return maxX() - minX(); }
    double height() const { return maxY() - minY(); }

    bool isEmpty() const { return size.width == 0 || size.height == 0; }
    // The near edges belong to the rectangle and the far ones do not, so of two rectangles sharing
    // an edge only one contains a point on it.
    bool containsPoint(Point p) const {
        return !isEmpty() && p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }
    bool intersects(const Rect& other) const { return !intersection(other).isEmpty(); }
    // Empty (zero rectangle) when they do not overlap.
    Rect intersection(const Rect& other) const {
        double left = std::max(minX(), other.minX());
        double top = std::max(minY(), other.minY());
        double right = std::min(maxX(), other.maxX());
        double bottom = std::min(maxY(), other.maxY());
        // Touching edges count as no overlap: 0 to 10 against 10 to 20 gives left 10 and right 10,
        // hence the zero rectangle.
        if (right <= left || bottom <= top) {
            return {};
        }
        return make(left, top, right - left, bottom - top);
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rect unionRect(const Rect& other) const {
        if (isEmpty()) {
            return other;
        }
        if (other.isEmpty()) {
            return *this;
        }
        double left = std::min(minX(), other.minX());
        double top = std::min(minY(), other.minY());
        return make(left, top, std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - top);
    }
    Rect offsetBy(double dx, double dy) const {
        return make(origin.x + dx, origin.y + dy, size.width, size.height);
    }
    // Insets totalling 12 on a width of 10 leave size.width at -2, which counts from the far edge.
    Rect insetBy(const EdgeInsets& insets) const {
        return make(origin.x + insets.left, origin.y + insets.top, size.width - insets.left - insets.right,
                    size.height - insets.top - insets.bottom);
    }
};

}  // namespace kit
