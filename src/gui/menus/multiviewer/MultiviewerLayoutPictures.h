#pragma once

#include <QImage>

// The pictures of the multiviewer's 22 layouts, drawn by the program from each layout's arrangement of windows: the
// windows numbered as the window table numbers them, and the clock's own place where the layout has one. Layouts 0
// to 8 fill one monitor (both outputs show it); layouts 9 to 21 spread over two.
namespace MultiviewerLayoutPictures {

inline constexpr int kLayoutCount = 22;
inline constexpr int kFirstDualLayout = 9;

// The large picture of the setup page: one monitor (280 x 238) for a single layout, two stacked monitors
// (280 x 406) for a dual one, each monitor drawn clear of the captions the page lays over the picture; the sizes
// are those inside the frame of the page's picture labels.
QImage setupPicture(int layout);
// The small picture of a layout button: one monitor, or the two side by side.
QImage buttonPicture(int layout);
// The number of windows the picture draws; 0 for a layout outside 0 to 21.
int pictureWindowCount(int layout);

} // namespace MultiviewerLayoutPictures
