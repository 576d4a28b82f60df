// A probe preloaded (LD_PRELOAD) into the real program `cave`, of this build
// or of another one: once the main window shows its rows, it types a word
// into a column's filter cell one key at a time, at a typist's pace, as key
// events to the cell, and notes when the grid has drawn its last change.
// It prints one line on stdout and ends the program:
//
//   typed <word> rows <before> <after> latency <ms> busy <ms> slowest-key <ms>
//
// latency: from the moment the last key was pressed to the grid drawn with
// its final rows; busy: the time the window's thread spent on the keys'
// events; slowest-key: the longest of them. Only Qt's own classes and the
// widgets' object names are used, so the probe fits builds of any age.
// Settings (environment): CAVE_TYPING_WORD (default "chateau"),
// CAVE_TYPING_COLUMN (a column id, default VIN_DOMAINE_CHATEAU),
// CAVE_TYPING_PACE (ms between keys, default 100), CAVE_TYPING_SHOT (a
// picture of the window when done). For the benchmarks only.
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// The grid's header answers a column's id in this role (platform/ui GridRoles.h).
constexpr int kColumnIdRole = Qt::UserRole + 504;
constexpr qint64 kQuietMs = 3000;

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QAbstractItemView* gridView()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<QMainWindow*>(w);
        if (!window || !window->isVisible() || window->objectName() != QLatin1String("F_Main"))
            continue;
        QWidget* grid = window->findChild<QWidget*>(QStringLiteral("DBGrid"));
        return grid ? grid->findChild<QAbstractItemView*>() : nullptr;
    }
    return nullptr;
}

QLineEdit* filterCell(QAbstractItemView* view, const QString& column)
{
    auto* header = view->findChild<QHeaderView*>();
    if (!header)
        return nullptr;
    // One editor per section, made in section order.
    const QList<QLineEdit*> cells = header->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    for (int logical = 0; logical < header->count() && logical < cells.size(); ++logical) {
        if (header->model()->headerData(logical, Qt::Horizontal, kColumnIdRole).toString() == column)
            return cells.at(logical);
    }
    return nullptr;
}

// Times the typing and the grid's answer.
class Typist : public QObject {
  public:
    Typist(QAbstractItemView* view, QLineEdit* cell, QString word, int pace)
        : m_view(view), m_cell(cell), m_word(std::move(word)), m_pace(pace)
    {
        QAbstractItemModel* model = view->model();
        const auto changed = [this] { m_changedAt = m_clock.elapsed(); };
        connect(model, &QAbstractItemModel::modelReset, this, changed);
        connect(model, &QAbstractItemModel::layoutChanged, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        view->viewport()->installEventFilter(this);
        m_rowsBefore = model->rowCount();
    }

    void start()
    {
        m_cell->setFocus();
        m_clock.start();
        for (int i = 0; i < m_word.size(); ++i)
            QTimer::singleShot(i * m_pace, Qt::PreciseTimer, this, [this, i] { press(i); });
        m_lastKeyAt = qint64(m_word.size() - 1) * m_pace;
        auto* check = new QTimer(this);
        connect(check, &QTimer::timeout, this, [this] { finishWhenQuiet(); });
        check->start(50);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_paintedAt = m_clock.elapsed();
        return QObject::eventFilter(watched, event);
    }

  private:
    void press(int i)
    {
        const QString text(m_word.at(i));
        QElapsedTimer busy;
        busy.start();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(m_cell, &down);
        QCoreApplication::sendEvent(m_cell, &up);
        const qint64 ms = busy.elapsed();
        m_busy += ms;
        m_slowest = std::max(m_slowest, ms);
        m_pressed = i + 1;
    }

    void finishWhenQuiet()
    {
        const qint64 now = m_clock.elapsed();
        if (m_pressed < m_word.size() || now - std::max(m_changedAt, m_paintedAt) < kQuietMs)
            return;
        // The grid is final once it has drawn after its last change.
        const qint64 shown = std::max(m_changedAt, m_paintedAt);
        say("typed " + m_word.toUtf8() + " rows " + QByteArray::number(m_rowsBefore) + " " +
            QByteArray::number(m_view->model()->rowCount()) + " latency " +
            QByteArray::number(std::max<qint64>(0, shown - m_lastKeyAt)) + " busy " + QByteArray::number(m_busy) +
            " slowest-key " + QByteArray::number(m_slowest));
        if (const QString shot = qEnvironmentVariable("CAVE_TYPING_SHOT"); !shot.isEmpty())
            m_view->window()->grab().save(shot);
        _exit(m_cell->text() == m_word ? 0 : 3);
    }

    QAbstractItemView* m_view;
    QLineEdit* m_cell;
    QString m_word;
    int m_pace;
    QElapsedTimer m_clock;
    int m_rowsBefore = 0;
    int m_pressed = 0;
    qint64 m_lastKeyAt = 0;
    qint64 m_changedAt = 0;
    qint64 m_paintedAt = 0;
    qint64 m_busy = 0;
    qint64 m_slowest = 0;
};

void probe()
{
    const QString word = qEnvironmentVariable("CAVE_TYPING_WORD", QStringLiteral("chateau"));
    const QString column = qEnvironmentVariable("CAVE_TYPING_COLUMN", QStringLiteral("VIN_DOMAINE_CHATEAU"));
    const int pace =
        qEnvironmentVariableIsSet("CAVE_TYPING_PACE") ? qEnvironmentVariableIntValue("CAVE_TYPING_PACE") : 100;
    auto* poll = new QTimer;
    auto* steady = new QElapsedTimer;
    auto* rows = new int(0);
    QObject::connect(poll, &QTimer::timeout, [=] {
        QAbstractItemView* view = gridView();
        const int now = view && view->model() ? view->model()->rowCount() : 0;
        if (now == 0 || now != *rows) {
            *rows = now;
            steady->start();
            return;
        }
        // The first activation has settled once the rows stay for a while.
        if (steady->elapsed() < 1500)
            return;
        poll->stop();
        QLineEdit* cell = filterCell(view, column);
        if (!cell) {
            say("typed " + word.toUtf8() + " missing filter cell " + column.toUtf8());
            _exit(2);
        }
        (new Typist(view, cell, word, pace))->start();
    });
    poll->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(probe)
