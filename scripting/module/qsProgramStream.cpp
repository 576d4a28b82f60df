/*
 * Encodes and decodes the stream's typed values. Each value is a type byte followed by its data,
 * with integers and lengths in little-endian order. The writer picks the narrowest integer and
 * string form that holds a value. The reader moves m_pos forward only: peekValueType is its one
 * look-ahead, and endOfList consumes a list's closing vaNull. Every byte count passes through
 * take, which checks it against the bytes left. A short or unknown input therefore ends in a
 * TqsStreamError naming the byte offset. skipValue lets callers pass over values they do not
 * interpret.
 */
#include "qsProgramStream.h"

#include <QtEndian>

namespace cave::qs {

// Chooses the narrowest form: 100 becomes vaInt8 then 0x64, 200 becomes vaInt16 then C8 00, 40000
// becomes vaInt32, and anything past 32 bits becomes vaInt64. readInteger sign-extends each width
// back to qint64.
void TqsStreamWriter::writeInteger(qint64 v)
{
    char buf[8];
    if (v >= -128 && v <= 127) {
        writeValueType(TqsStreamValue::vaInt8);
        m_bytes.append(char(qint8(v)));
    } else if (v >= -32768 && v <= 32767) {
        writeValueType(TqsStreamValue::vaInt16);
        qToLittleEndian(qint16(v), buf);
        m_bytes.append(buf, 2);
    } else if (v >= INT32_MIN && v <= INT32_MAX) {
        writeValueType(TqsStreamValue::vaInt32);
        qToLittleEndian(qint32(v), buf);
        m_bytes.append(buf, 4);
    } else {
        writeValueType(TqsStreamValue::vaInt64);
        qToLittleEndian(v, buf);
        m_bytes.append(buf, 8);
    }
}

// Up to 255 bytes is written as vaString with a one-byte length. A 300-byte text becomes
// vaLString, the four length bytes 2C 01 00 00, then the text.
void TqsStreamWriter::writeString(const QByteArray& text)
{
    if (text.size() <= 255) {
        writeValueType(TqsStreamValue::vaString);
        m_bytes.append(char(quint8(text.size())));
    } else {
        writeValueType(TqsStreamValue::vaLString);
        char buf[4];
        qToLittleEndian(qint32(text.size()), buf);
        m_bytes.append(buf, 4);
    }
    m_bytes.append(text);
}

void TqsStreamWriter::writeIdent(const QByteArray& ident)
{
    writeValueType(TqsStreamValue::vaIdent);
    m_bytes.append(char(quint8(ident.size())));
    m_bytes.append(ident.left(255));
}

// A property name has no type byte; readPropName reads the length byte and then the bytes, in the
// same layout.
void TqsStreamWriter::writePropName(const QByteArray& name)
{
    m_bytes.append(char(quint8(name.size())));
    m_bytes.append(name.left(255));
}

QByteArray TqsStreamReader::take(qsizetype n)
{
    // Lengths come from the stream as signed qint32. A negative length, as well as one past the
    // end, is refused here before m_pos moves.
    if (n < 0 || m_pos + n > m_bytes.size())
        throw TqsStreamError(QStringLiteral("Stream read error at byte %1").arg(m_pos));
    const QByteArray part = m_bytes.mid(m_pos, n);
    m_pos += n;
    return part;
}

TqsStreamValue TqsStreamReader::peekValueType() const
{
    if (atEnd())
        throw TqsStreamError(QStringLiteral("Stream read error at byte %1").arg(m_pos));
    // Only looks: m_pos is unchanged, so the caller can still read the value with its type byte.
    return TqsStreamValue(quint8(m_bytes[m_pos]));
}

TqsStreamValue TqsStreamReader::readValueType()
{
    return TqsStreamValue(quint8(take(1)[0]));
}

void TqsStreamReader::expect(TqsStreamValue t)
{
    if (readValueType() != t)
        throw TqsStreamError(QStringLiteral("Invalid stream format at byte %1").arg(m_pos - 1));
}

bool TqsStreamReader::endOfList()
{
    if (peekValueType() != TqsStreamValue::vaNull)
        return false;
    // Only a vaNull is consumed. Any other type byte is left for the next read.
    ++m_pos;
    return true;
}

qint64 TqsStreamReader::readInteger()
{
    switch (readValueType()) {
    case TqsStreamValue::vaInt8:
        // Each width is read signed, so the byte FF reads back as -1, matching writeInteger.
        return qint8(take(1)[0]);
    case TqsStreamValue::vaInt16:
        return qFromLittleEndian<qint16>(take(2).constData());
    case TqsStreamValue::vaInt32:
        return qFromLittleEndian<qint32>(take(4).constData());
    case TqsStreamValue::vaInt64:
        return qFromLittleEndian<qint64>(take(8).constData());
    default:
        throw TqsStreamError(QStringLiteral("Invalid property value at byte %1").arg(m_pos - 1));
    }
}

QByteArray TqsStreamReader::readString()
{
    switch (readValueType()) {
    case TqsStreamValue::vaString:
    case TqsStreamValue::vaIdent:
        // vaIdent is accepted as a string as well, which is how the ProgramType ident is read.
        return take(quint8(take(1)[0]));
    case TqsStreamValue::vaLString:
    case TqsStreamValue::vaUTF8String:
        // The vaUTF8String bytes are returned as they are, with no conversion; vaWString is not
        // accepted here.
        return take(qFromLittleEndian<qint32>(take(4).constData()));
    default:
        throw TqsStreamError(QStringLiteral("Invalid property value at byte %1").arg(m_pos - 1));
    }
}

bool TqsStreamReader::readBoolean()
{
    const TqsStreamValue t = readValueType();
    if (t != TqsStreamValue::vaTrue && t != TqsStreamValue::vaFalse)
        throw TqsStreamError(QStringLiteral("Invalid property value at byte %1").arg(m_pos - 1));
    return t == TqsStreamValue::vaTrue;
}

QByteArray TqsStreamReader::readPropName()
{
    // Reads the length byte and then that many bytes; there is no type byte to check.
    return take(quint8(take(1)[0]));
}

void TqsStreamReader::skipValue()
{
    // Lists are walked with a count of the open ones, not by recursion: any nesting depth is
    // read in constant stack.
    qsizetype open = 0;
    // In a do-while, continue jumps to the condition. With open at 0, a single integer or string
    // ends the skip. Example: a list holding an int8, the string "ab" and vaNull gives open 1,
    // then the int and the string are read, then vaNull brings open to 0 and the loop ends.
    do {
        const TqsStreamValue t = peekValueType();
        switch (t) {
        case TqsStreamValue::vaInt8:
        case TqsStreamValue::vaInt16:
        case TqsStreamValue::vaInt32:
        case TqsStreamValue::vaInt64:
            readInteger();
            continue;
        case TqsStreamValue::vaString:
        case TqsStreamValue::vaIdent:
        case TqsStreamValue::vaLString:
        case TqsStreamValue::vaUTF8String:
            readString();
            continue;
        default:
            break;
        }
        // Strings and integers have consumed their own type byte; every other type has its byte
        // consumed here before its data.
        readValueType();
        switch (t) {
        // A vaNull met with open at 0 is a bare null value: it is consumed and the skip ends.
        case TqsStreamValue::vaNull: // inside a list: its end
            if (open > 0)
                --open;
            break;
        case TqsStreamValue::vaList:
            ++open;
            break;
        case TqsStreamValue::vaFalse:
        case TqsStreamValue::vaTrue:
        case TqsStreamValue::vaNil:
            break;
        case TqsStreamValue::vaExtended:
            take(10);
            break;
        case TqsStreamValue::vaSingle:
            take(4);
            break;
        case TqsStreamValue::vaCurrency:
        case TqsStreamValue::vaDate:
            take(8);
            break;
        case TqsStreamValue::vaBinary:
            take(qFromLittleEndian<qint32>(take(4).constData()));
            break;
        case TqsStreamValue::vaWString:
            // Each character is two bytes, so the count is doubled in qsizetype rather than
            // qint32.
            take(qsizetype(qFromLittleEndian<qint32>(take(4).constData())) * 2);
            break;
        case TqsStreamValue::vaSet:
            // A set is a run of short names ended by an empty name.
            while (!take(quint8(take(1)[0])).isEmpty()) {
            }
            break;
        default:
            // Any other type byte, vaCollection included, ends the read with a TqsStreamError.
            throw TqsStreamError(QStringLiteral("Invalid property value at byte %1").arg(m_pos - 1));
        }
    } while (open > 0);
}

} // namespace cave::qs
