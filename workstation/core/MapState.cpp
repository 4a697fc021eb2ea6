#include "MapState.h"

#include "AppPaths.h"
#include "Errors.h"
#include "Geodesy.h"
#include "LocaleSettings.h"
#include "SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

Real48 MapScale;
Real48 NewMapScale;
Real48 MapCenterLat;
Real48 MapCenterLong;
QString MapFileName;
bool MapModified = false;
int MapPictureWidth = 0;
int MapPictureHeight = 0;

namespace {
constexpr qint64 MapFileSize = 18;

QString ErrorReason(QFileDevice::FileError error, const QString& fileName)
{
    switch (error) {
    case QFileDevice::OpenError:
        if (!QFileInfo::exists(fileName))
            return QFileInfo(fileName).absoluteDir().exists() ? QStringLiteral("File not found")
                                                              : QStringLiteral("Path not found");
        return QStringLiteral("File access denied");
    case QFileDevice::PermissionsError:
        return QStringLiteral("File access denied");
    case QFileDevice::ReadError:
        return QStringLiteral("Disk read error");
    default:
        return QStringLiteral("Disk write error");
    }
}

int ErrorCode(const QString& reason)
{
    if (reason == QLatin1String("File not found"))
        return 2;
    if (reason == QLatin1String("Path not found"))
        return 3;
    if (reason == QLatin1String("File access denied"))
        return 5;
    if (reason == QLatin1String("Disk read error"))
        return 100;
    return 101;
}

[[noreturn]] void RaiseFileError(QFileDevice::FileError error, const QString& fileName)
{
    const QString reason = ErrorReason(error, fileName);
    throw EInOutError(ErrorCode(reason),
                      QStringLiteral("%1: %2").arg(reason, QDir::toNativeSeparators(fileName)));
}

QString LowerAToZ(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}
} // namespace

int32_t RoundToPixel(long double value)
{
    const long double r = std::nearbyint(value);
    if (!(r >= -PixelLimit)) // and not a number
        return -PixelLimit;
    if (r > PixelLimit)
        return PixelLimit;
    return static_cast<int32_t>(r);
}

void SetMapPictureSize(int width, int height)
{
    MapPictureWidth = width;
    MapPictureHeight = height;
}

void ResetMapState()
{
    MapScale = 0.0L;
    NewMapScale = 0.0L;
    MapCenterLat = 0.0L;
    MapCenterLong = 0.0L;
    MapFileName.clear();
    MapModified = false;
    SetMapPictureSize(0, 0);
}

void GeoToPixel(Real48 Lat, Real48 Long, int32_t& Y, int32_t& X)
{
    const long double scale = MapScale;
    const long double halfHeight = std::nearbyint(MapPictureHeight / 2.0L);
    // The wrap works on the whole column, however far off; only the result is brought in.
    long double column =
        std::nearbyint((Long - MapCenterLong.toLongDouble()) * scale + MapPictureWidth / 2.0L);
    if (column < 0)
        column = std::nearbyint(column + 360.0L * scale);
    else if (column > MapPictureWidth)
        column = std::nearbyint(column - 360.0L * scale);
    Y = RoundToPixel(-(Lat - MapCenterLat.toLongDouble()) * scale + halfHeight);
    X = RoundToPixel(column);
}

void PixelToGeo(int16_t Y, int16_t X, Real48& Lat, Real48& Long)
{
    const long double scale = MapScale;
    // A map file may hold a zero scale; the centre is then the only point there is.
    if (scale == 0.0L) {
        Lat = MapCenterLat;
        Long = MapCenterLong;
    } else {
        Lat = (MapPictureHeight / 2.0L - Y) / scale + MapCenterLat.toLongDouble();
        Long = (X - MapPictureWidth / 2.0L) / scale + MapCenterLong.toLongDouble();
    }
    if (Long < -180.0L)
        Long = Long + 360.0L;
    else if (Long > 180.0L)
        Long = Long - 360.0L;
}

TabularMapView TabularMapFromEdges(Real48 Top, Real48 Bottom, Real48 Left, Real48 Right, bool fixLongitudes,
                                   int width, int height)
{
    TabularMapView view;
    view.centerLat = Bottom + (Top - Bottom) / 2;
    // Across the 180th meridian the middle is taken half a turn away and left unfolded: the
    // projection's wrap copes with it.
    view.centerLong = Left;
    if (Right > Left)
        view.centerLong = Left + (Right - Left) / 2;
    else if (Right < Left)
        view.centerLong = Left + (Right - Left) / 2 - 180;
    if (fixLongitudes) {
        const long double span = Right > Left ? Right - Left : 360 - (Left - Right);
        view.scale = static_cast<long double>(width) / span;
    } else {
        view.scale = static_cast<long double>(height) / (Top - Bottom);
    }
    return view;
}

void WriteMapFile(const QString& FileName)
{
    QByteArray bytes;
    for (const Real48* value : {&MapCenterLat, &MapCenterLong, &MapScale})
        bytes.append(reinterpret_cast<const char*>(value->bytes().data()), 6);
    SaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        RaiseFileError(file.error(), FileName);
    if (file.write(bytes) != bytes.size() || !file.commit())
        RaiseFileError(QFileDevice::WriteError, FileName);
}

void ReadMapFile(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseFileError(file.error(), FileName);
    const QByteArray bytes = file.read(MapFileSize);
    if (bytes.size() < 0)
        RaiseFileError(QFileDevice::ReadError, FileName);
    // Records read before a short end stay in place, as each is read in turn.
    Real48* const fields[] = {&MapCenterLat, &MapCenterLong, &MapScale};
    for (int i = 0; i < 3; ++i) {
        if (bytes.size() < 6 * (i + 1))
            throw EInOutError(
                100, QStringLiteral("Read beyond end of file: %1").arg(QDir::toNativeSeparators(FileName)));
        *fields[i] = Real48::fromBytes(reinterpret_cast<const uint8_t*>(bytes.constData()) + 6 * i);
    }
}

QString MapPictureFileName(const QString& mapFile)
{
    const qsizetype slash = mapFile.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = mapFile.lastIndexOf(QLatin1Char('.'));
    const QString picture = (dot > slash ? mapFile.left(dot) : mapFile) + QStringLiteral(".bmp");
    // Map pairs come from a case-blind file system: "WORLD.MAP" beside "WORLD.BMP".
    if (slash <= 0)
        return picture;
    return FindFileCaseInsensitive(picture.left(slash), picture.mid(slash + 1));
}

void SaveMapPicture(const QImage& picture, const QString& fileName)
{
    SaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        RaiseFileError(file.error(), fileName);
    if (!picture.save(&file, "BMP") || !file.commit())
        RaiseFileError(QFileDevice::WriteError, fileName);
}

void SaveMapWithPicture(const QImage& picture, const QString& mapFile)
{
    const QString pictureFile = MapPictureFileName(mapFile);
    if (picture.isNull())
        throw KestroError(
            QStringLiteral("The map was not saved: it has no picture, as its picture file could "
                           "not be read. Nothing was written to %1.")
                .arg(QDir::toNativeSeparators(mapFile)));
    QByteArray bytes;
    for (const Real48* value : {&MapCenterLat, &MapCenterLong, &MapScale})
        bytes.append(reinterpret_cast<const char*>(value->bytes().data()), 6);
    // Both are written in full before either replaces its old file.
    SaveFile mapOut(mapFile);
    if (!mapOut.open(QIODevice::WriteOnly))
        RaiseFileError(mapOut.error(), mapFile);
    if (mapOut.write(bytes) != bytes.size())
        RaiseFileError(QFileDevice::WriteError, mapFile);
    SaveFile pictureOut(pictureFile);
    if (!pictureOut.open(QIODevice::WriteOnly))
        RaiseFileError(pictureOut.error(), pictureFile);
    if (!picture.save(&pictureOut, "BMP") || !pictureOut.commit())
        throw KestroError(
            QStringLiteral("The map picture could not be written: %1 (%2). The map was not saved.")
                .arg(QDir::toNativeSeparators(pictureFile), pictureOut.errorString()));
    if (!mapOut.commit())
        RaiseFileError(QFileDevice::WriteError, mapFile);
}

QImage LoadMapPicture(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseFileError(file.error(), fileName);
    QImageReader reader(&file, "BMP");
    QImage image = reader.read();
    if (image.isNull())
        throw KestroError(
            QStringLiteral("Bitmap image is not valid: %1").arg(QDir::toNativeSeparators(fileName)));
    return image.convertToFormat(QImage::Format_RGB32);
}

QString MainCaptionText(const QString& logFileName)
{
    const long double scale = MapScale;
    const QString nmPerPixel = scale == 0.0L ? QStringLiteral("INF") : FormatFixed(60.0L / scale, 2);
    return QStringLiteral("Kestro 1.11 | ") + LowerAToZ(NamePart(logFileName)) + QStringLiteral(" | ") +
           LowerAToZ(NamePart(MapFileName)) + QStringLiteral(" | ") + LatitudeToText(MapCenterLat) +
           QLatin1Char(' ') + LongitudeToText(MapCenterLong) + QLatin1Char(' ') + nmPerPixel +
           QStringLiteral("NM/pixel");
}

QString MapFolder()
{
    return ProgramFile(QStringLiteral("map"));
}

QString WorldMapFileName()
{
    return ProgramFile(QStringLiteral("map/world.map"));
}
