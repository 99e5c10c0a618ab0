#pragma once

#include "frontend/persist/BmpImage.h"

// The picture on the screen, taken for a save's thumbnail: the last presented frame
// of the graphics layer's device, the size of the back buffer (the game's whole
// picture, whatever the window's size or place). Main thread only.
class CScreenCapture
{
public:
    // Copies the front buffer into m_image. False, with m_image empty, when there is
    // no device or it cannot give its picture.
    bool Capture();
    void Release() { m_image = CBmpImage(); }
    bool IsCaptured() const { return m_image.m_width > 0; }

    CBmpImage m_image;
};
