// A map file: centre and scale as three 6-byte reals, then what opening a map does with them:
// the caption with its NM per pixel, the projection both ways and the coastline drawing.
#include "FuzzSupport.h"

#include "Coastline.h"
#include "Errors.h"
#include "MapState.h"

#include <QImage>

void PrepareFuzzTarget() {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetMapState();
    SetMapPictureSize(320, 160);
    try {
        ReadMapFile(WriteFuzzFile(QStringLiteral("input.map"), data, size));
    } catch (const KestroError&) {
        return 0; // a short map file is reported and opens nothing
    }
    try {
        MainCaptionText(QStringLiteral("log1.log"));
        for (const auto& [latitude, longitude] :
             {std::pair{0.0L, 0.0L}, {89.9L, 179.9L}, {-89.9L, -179.9L}}) {
            int32_t y = 0;
            int32_t x = 0;
            GeoToPixel(Real48(latitude), Real48(longitude), y, x);
        }
        Real48 latitude;
        Real48 longitude;
        PixelToGeo(160, 320, latitude, longitude);
        QImage picture(320, 160, QImage::Format_RGB32);
        std::array<QColor, 9> colors;
        colors.fill(Qt::red);
        TWdbDrawing drawing(picture, colors);
        drawing.DrawWdbText("1001 50.0 -30.0\n1 51.5 -20.25\n2 -60 170\n6001 0 0\n1 0 359\n");
    } catch (const KestroError&) {
        // A centre or scale whose results overflow the 6-byte reals: the error box shows it.
    }
    return 0;
}
