// The bridges of pictures, graphics and bitmaps.
#include "CheckedWrite.h"
#include "WholePicture.h"
#include "qsBridgeObjects.h"
#include "qsBridges.h"
#include "qsErrors.h"
#include "qsFileAccess.h"
#include "qsRunControl.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace cave::qs {

namespace {

// Describes a method that takes one String parameter named Filename and returns nothing; both
// LoadFromFile and SaveToFile use this shape.
TqsPropRec fileMethod(const char* name)
{
    return qsMethodRec(name, {qsParam("Filename", dtString)});
}

// The Class parameter comes before the result, so CallMethod reads the class name at p.last() - 1
// and stores the new object's handle at p.last().
TqsPropRec constructor(const char* cls)
{
    return qsMethodRec("Create", {qsParam("Class", dtClass), qsResult(dtObject, cls)}, TqsPropKind::Constructor);
}

// The records are built once, on first use, and shared by every later lookup.
const QList<TqsPropRec>& pictureRecords()
{
    static const QList<TqsPropRec> records{fileMethod("LoadFromFile"), fileMethod("SaveToFile"),
                                           constructor("TPicture")};
    return records;
}

const QList<TqsPropRec>& graphicRecords()
{
    // Empty is read-only because it is derived from whether the image is null; Transparent can be
    // both read and written.
    static const QList<TqsPropRec> records{qsPropRec("Empty", dtBoolean, true), qsPropRec("Transparent", dtBoolean),
                                           fileMethod("LoadFromFile"), fileMethod("SaveToFile"),
                                           constructor("TGraphic")};
    return records;
}

const QList<TqsPropRec>& bitmapRecords()
{
    // A colour does not fit a one-byte enumeration: it is an Integer 0xBBGGRR.
    static const QList<TqsPropRec> records{qsPropRec("TransparentColor", dtInteger),
                                           qsEnumPropRec("TransparentMode", "TTransparentMode")};
    return records;
}

// LoadFromFile and SaveToFile of any picture object; false for other names.
bool fileOperation(TqsPictureObject& picture, const QByteArray& name, const TqsMethodParams& p)
{
    // Any other name returns false, so the bridge's CallMethod goes on to its base class.
    const bool load = qsSameName(name, "LoadFromFile");
    if (!load && !qsSameName(name, "SaveToFile"))
        return false;
    const QString file = QString::fromUtf8(p.string(0));
    // The checked path, not the script's raw name, is used for the file access and for every error
    // message.
    const QString path = load ? TqsFileAccess::checkedRead(file) : TqsFileAccess::checkedWrite(file);
    if (load) {
        // The file's bytes count while they are held; a file cut short would decode in part,
        // its missing rows grey.
        QFile file(path);
        // The reservation holds the file's size against the run's limit until the end of this
        // block, that is, while the bytes are held in data.
        const TqsRunControl::Reservation read(file.size());
        const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // Room for the pixels before they are decoded (four bytes each when the file does not
        // say how many bits it keeps).
        QBuffer buffer;
        buffer.setData(data);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        // If the reader cannot tell the format, 32 bits per pixel is assumed.
        const int bits = reader.imageFormat() == QImage::Format_Invalid
                             ? 32
                             : int(QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel());
        if (size.isValid())
            TqsRunControl::roomFor((qint64(size.width()) * bits + 31) / 32 * 4 * size.height());
        QImage image;
        // Loading throws if isWholePicture rejects the bytes or if Qt cannot decode them; the
        // picture keeps its old image in either case.
        if (!isWholePicture(data) || !reader.read(&image))
            throw ECodeError(QStringLiteral("Cannot load picture \"%1\"").arg(path));
        picture.setImage(image);
    } else {
        // Encoded first: its size counts against the write limits before anything is written.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The file's suffix chooses the encoder; an empty suffix passes no format name at all.
        const QByteArray format = QFileInfo(path).suffix().toLatin1();
        if (!buffer.open(QIODevice::WriteOnly) ||
            !picture.image().save(&buffer, format.isEmpty() ? nullptr : format.constData()))
            throw ECodeError(QStringLiteral("Cannot save picture \"%1\". %2")
                                 .arg(path, QStringLiteral("the picture could not be encoded")));
        // The size check runs before writeFileWhole, so a picture over the limit never touches the
        // file.
        TqsFileAccess::checkWriteSize(path, bytes.size());
        // The old file stays unless the whole picture was written.
        const Status saved = writeFileWhole(path, bytes);
        if (!saved)
            throw ECodeError(QStringLiteral("Cannot save picture \"%1\". %2").arg(path, saved.error()));
    }
    return true;
}

} // namespace

void TqsTPictureRTTI::GetPropList(QList<QByteArray>& names) const
{
    TqsTPersistentRTTI::GetPropList(names);
}

bool TqsTPictureRTTI::GetPropRec(const QByteArray& name, TqsPropRec& rec) const
{
    return qsFindPropRec(pictureRecords(), name, rec) || TqsTPersistentRTTI::GetPropRec(name, rec);
}

bool TqsTPictureRTTI::CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const
{
    if (qsSameName(name, "Create")) {
        // A constructor call has no object to work on; the new TqsPicture is adopted, and its
        // handle becomes the call's result.
        p.setHandle(p.last(), qsAdoptObject(std::make_unique<TqsPicture>()));
        return true;
    }
    // Create is handled first; the file methods come next, and any other name goes to the
    // TPersistent bridge.
    return fileOperation(*o.as<TqsPictureObject>(), name, p) || TqsTPersistentRTTI::CallMethod(o, name, get, p);
}

void TqsTGraphicRTTI::GetPropList(QList<QByteArray>& names) const
{
    TqsTPersistentRTTI::GetPropList(names);
    qsAppendNames(graphicRecords(), names, false);
}

bool TqsTGraphicRTTI::GetPropRec(const QByteArray& name, TqsPropRec& rec) const
{
    return qsFindPropRec(graphicRecords(), name, rec) || TqsTPersistentRTTI::GetPropRec(name, rec);
}

bool TqsTGraphicRTTI::CallMethod(const TqsObjectRef& o, const QByteArray& name, bool get, TqsMethodParams& p) const
{
    if (qsSameName(name, "Create")) {
        // An instance of the class the constructor was called on (TGraphic or TBitmap).
        const QByteArray cls = p.className(p.last() - 1);
        // The class name is passed on, so an object created through TBitmap reports itself as that
        // class.
        p.setHandle(p.last(), qsAdoptObject(std::make_unique<TqsGraphic>(cls)));
        return true;
    }
    return fileOperation(*o.as<TqsGraphic>(), name, p) || TqsTPersistentRTTI::CallMethod(o, name, get, p);
}

bool TqsTGraphicRTTI::GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    auto* g = o.as<TqsGraphic>();
    if (qsSameName(name, "Empty"))
        b.as<bool>() = g->image().isNull();
    else if (qsSameName(name, "Transparent"))
        b.as<bool>() = g->transparent;
    else
        return TqsTPersistentRTTI::GetPropValue(o, name, b);
    return true;
}

bool TqsTGraphicRTTI::SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    if (!qsSameName(name, "Transparent"))
        return TqsTPersistentRTTI::SetPropValue(o, name, b);
    o.as<TqsGraphic>()->transparent = b.as<bool>();
    return true;
}

void TqsTBitmapRTTI::GetPropList(QList<QByteArray>& names) const
{
    TqsTGraphicRTTI::GetPropList(names);
    qsAppendNames(bitmapRecords(), names, false);
}

bool TqsTBitmapRTTI::GetPropRec(const QByteArray& name, TqsPropRec& rec) const
{
    return qsFindPropRec(bitmapRecords(), name, rec) || TqsTGraphicRTTI::GetPropRec(name, rec);
}

bool TqsTBitmapRTTI::GetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    auto* g = o.as<TqsGraphic>();
    // The mode is stored as a single byte: ordinal 0 or 1 of TTransparentMode.
    if (qsSameName(name, "TransparentMode"))
        b.as<quint8>() = g->transparentMode;
    else if (qsSameName(name, "TransparentColor"))
        b.as<qint32>() =
            g->transparentColor.isValid()
                ? qint32(qRgb(g->transparentColor.blue(), g->transparentColor.green(), g->transparentColor.red()) &
                         0xffffff)
                : 0;
    else
        return TqsTGraphicRTTI::GetPropValue(o, name, b);
    return true;
}

bool TqsTBitmapRTTI::SetPropValue(const TqsObjectRef& o, const QByteArray& name, const TqsPropBuffer& b) const
{
    auto* g = o.as<TqsGraphic>();
    // A mode above 1 is not stored here; like any other name, it goes on to the TGraphic bridge's
    // SetPropValue.
    if (qsSameName(name, "TransparentMode") && b.as<quint8>() <= 1) {
        g->transparentMode = b.as<quint8>();
    } else if (qsSameName(name, "TransparentColor")) {
        const qint32 c = b.as<qint32>();
        // This unpacks 0xBBGGRR: for example, 0x0000FF gives QColor(255, 0, 0), which is red.
        g->transparentColor = QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
    } else
        return TqsTGraphicRTTI::SetPropValue(o, name, b);
    return true;
}

} // namespace cave::qs
