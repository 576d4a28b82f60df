/*
 * Shows a wine's stars as a 0 to 5 track bar next to five pictures lit up to the score. `light` is
 * the single point that sets the lit count, moves the bar without raising its signal and swaps the
 * pictures; every path that rates, whether the bar, hover or a click, calls it and then emits
 * `starsChosen`. The event filter watches the bar for the wheel and the pictures for hover and
 * clicks, which rate only while editing is on.
 */
#include "StarRating.h"

#include "PictureLoader.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>

namespace cave::winesheet {

namespace {
constexpr int kStars = 5;
}

StarRating::StarRating(const QString& imagesFolder, int maxPictures, QWidget* parent)
    : QWidget(parent), m_in(ui::loadPicture(imagesFolder + QStringLiteral("etoile_in.bmp"))),
      m_out(ui::loadPicture(imagesFolder + QStringLiteral("etoile_out.bmp"))),
      m_maxPictures(qBound(1, maxPictures, kStars))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_trackBar = new QSlider(Qt::Horizontal, this);
    m_trackBar->setObjectName(QStringLiteral("CBNoteTrackbar"));
    m_trackBar->setRange(0, kStars);
    m_trackBar->setPageStep(1);
    m_trackBar->setTickPosition(QSlider::TicksBelow);
    m_trackBar->setFixedWidth(110);
    // The wheel rolling past must not rate the wine: it moves the bar only
    // once the bar has the focus (a click or Tab gives it).
    m_trackBar->setFocusPolicy(Qt::StrongFocus);
    m_trackBar->installEventFilter(this);
    // Only the user's moves reach here, since `light` blocks the bar's signals; all five pictures
    // are then redrawn.
    connect(m_trackBar, &QSlider::valueChanged, this, [this](int stars) {
        light(stars, kStars);
        emit starsChosen(stars);
    });
    row->addWidget(m_trackBar);
    row->addSpacing(8);
    for (int i = 1; i <= kStars; ++i) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Image%1").arg(i));
        picture->setFixedSize(20, 20);
        picture->installEventFilter(this);
        picture->setMouseTracking(true);
        row->addWidget(picture);
        m_pictures << picture;
    }
    row->addStretch();
    // Starts with all five pictures dark.
    light(0, kStars);
}

// Pictures below `count` are lit and those below `upTo` darkened; later ones keep their pixmap.
// light(2, 3) lights the first two, darkens the third and leaves the last two as they were.
void StarRating::light(int count, int upTo)
{
    m_lit = count;
    // Without the blocker `setValue` would emit `valueChanged` and rate the wine a second time.
    const QSignalBlocker quiet(m_trackBar);
    m_trackBar->setValue(count);
    for (int i = 0; i < m_pictures.size(); ++i) {
        if (i < count)
            m_pictures[i]->setPixmap(m_in);
        else if (i < upTo)
            m_pictures[i]->setPixmap(m_out);
    }
}

void StarRating::showStars(const QVariant& stars)
{
    // Forgetting the last hovered picture lets a hover after a load rate again even on the same
    // picture.
    m_lastHovered = -1;
    // A null or non-number value gives 0; 7 is clamped to 5.
    light(qBound(0, stars.toInt(), kStars), kStars);
}

bool StarRating::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel on an unfocused bar is kept from the bar, so it cannot change the score.
    if (watched == m_trackBar && event->type() == QEvent::Wheel && !m_trackBar->hasFocus()) {
        event->ignore();
        return true;
    }
    // `indexOf` gives -1 for anything but the pictures, so k is 0 for the bar and 1..5 for the
    // pictures.
    const int k = int(m_pictures.indexOf(qobject_cast<QLabel*>(watched))) + 1;
    if (k <= 0 || !m_editing)
        return QWidget::eventFilter(watched, event);
    // Entering the picture hovered last does nothing, so moving in and out of one picture rates
    // only once.
    if (event->type() == QEvent::Enter && k != m_lastHovered) {
        m_lastHovered = k;
        light(k, m_maxPictures);
        emit starsChosen(k);
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            light(k, m_maxPictures);
            emit starsChosen(k);
        } else {
            light(0, kStars);
            emit starsChosen(QVariant());
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cave::winesheet
