#pragma once

#include <cairo.h>

#include <cmath>

namespace tools
{
// A craft's own frame centred on the picture: u forward (to the right at turn 0), v to
// its right, radius 1, turned counter-clockwise on the screen by turn. The enemy
// painters draw their ships in it.
struct Unit
{
    double cx, cy, radius, turn;

    void Enter(cairo_t* cr) const
    {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -turn);
        cairo_scale(cr, radius, radius);
    }
    static void Leave(cairo_t* cr) { cairo_restore(cr); }
    void ToPicture(double u, double v, double& x, double& y) const
    {
        const double c = std::cos(-turn);
        const double s = std::sin(-turn);
        x = cx + radius * (u * c - v * s);
        y = cy + radius * (u * s + v * c);
    }
};
} // namespace tools
