#pragma once

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPolygonF>

// The two block diagrams behind the clean-feed set-up page's buttons, drawn by the program at the size of the
// page's picture. Both show the three mixer stages (M/E 1, M/E 2, PGM) as rows with their clean-feed taps in the
// columns Clean 1, Clean 2 and Out, and leave the 60 x 60 squares of the page's button grid free:
// - the outputs picture routes each stage's chosen tap to that stage's clean-feed output connector;
// - the assign picture routes every clean tap to the one assignable bus button.
namespace CleanFeedPictures {

inline constexpr int kWidth = 630;
inline constexpr int kHeight = 440;

QImage outputsPicture();
QImage assignPicture();

// A feed into a button or box, in picture coordinates: its line, which ends on the button's or box's edge, and the
// arrowhead whose tip is that end.
struct Feed {
    QLineF line;
    QPolygonF head;
};
// The feeds each picture draws: the taps onto their buttons, then the lines into the boxes at the right.
QList<Feed> outputsFeeds();
QList<Feed> assignFeeds();

} // namespace CleanFeedPictures
