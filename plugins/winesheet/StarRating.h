// The wine's stars: a track bar 0..5 and five pictures lit up to the score.
// The track bar rates the wine in every state (the sheet starts editing a
// wine at rest); the mouse wheel moves it only while it has the focus. While the wine is edited, hovering picture k
// lights 1..k and sets the score to k; a click with another button than the left one darkens them all and clears it.
#pragma once

#include <QPixmap>
#include <QVariant>
#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

namespace cave::winesheet {

class StarRating : public QWidget {
    Q_OBJECT
  public:
    // `maxPictures` is the setting NotationMaxPicture (darkened on hover).
    StarRating(const QString& imagesFolder, int maxPictures, QWidget* parent = nullptr);

    void showStars(const QVariant& stars);
    int litCount() const { return m_lit; }
    void setEditing(bool on) { m_editing = on; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    QSlider* trackBar() const { return m_trackBar; }

  signals:
    // The score chosen with the track bar or the mouse (null when cleared).
    void starsChosen(const QVariant& stars);

  private:
    void light(int count, int upTo);

    QSlider* m_trackBar;
    QList<QLabel*> m_pictures;
    QPixmap m_in;
    QPixmap m_out;
    int m_maxPictures;
    int m_lit = 0;
    int m_lastHovered = -1;
    bool m_editing = false;
};

} // namespace cave::winesheet
