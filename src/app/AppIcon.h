// Orvella's program icon, drawn in code so that every size is sharp and the
// installed theme icons and the window icon are the same picture.
#pragma once

#include <QImage>

// The icon as a square ARGB image of Size x Size pixels (16 and up).
QImage DrawAppIcon(int Size);
