// The framework objects scripts create and use: lists, string lists, fonts, pictures,
// graphics, bitmaps, forms and borders, over Qt. Objects may also stand for a host object
// (a report item's font): the bridges only see these interfaces.
#pragma once

#include "qsListObjects.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>

namespace cave::qs {

// TFont: the style set (bold bit 0, italic 1, underline 2, strikeout 3).
class TqsFontObject : public TqsOwnedObject {
  public:
    QByteArray className() const override { return QByteArrayLiteral("TFont"); }
    virtual int styles() const = 0;
    virtual void setStyles(int styles) = 0;
};

class TqsFont : public TqsFontObject {
  public:
    int styles() const override;
    void setStyles(int styles) override;
    QFont font;
};

// TPicture and TGraphic: an image loaded from and saved to the allowed folders.
class TqsPictureObject : public TqsOwnedObject {
  public:
    QByteArray className() const override { return QByteArrayLiteral("TPicture"); }
    virtual QImage image() const = 0;
    virtual void setImage(const QImage& image) = 0;
};

class TqsPicture : public TqsPictureObject {
  public:
    QImage image() const override { return m_image; }
    void setImage(const QImage& image) override
    {
        m_image = image;
        holdBytes(m_image.sizeInBytes());
    }

  private:
    QImage m_image;
};

class TqsGraphic : public TqsPicture {
  public:
    explicit TqsGraphic(const QByteArray& cls = QByteArrayLiteral("TGraphic")) : m_class(cls) {}
    QByteArray className() const override { return m_class; }
    bool transparent = false;
    QColor transparentColor;
    quint8 transparentMode = 0; // TTransparentMode: tmAuto, tmFixed

  private:
    QByteArray m_class;
};

// TCustomForm: a window with a modal result.
class TqsFormObject : public TqsOwnedObject {
  public:
    QByteArray className() const override { return QByteArrayLiteral("TCustomForm"); }
    virtual int modalResult() const = 0;
    virtual void setModalResult(int result) = 0;
};

// TqlBorder: the border positions of a report item (left bit 0, top 1, right 2, bottom 3).
class TqsBorder : public TqsOwnedObject {
  public:
    QByteArray className() const override { return QByteArrayLiteral("TqlBorder"); }
    int positions = 0;
    TqsHandle owner = qsNoHandle;
};

} // namespace cave::qs
