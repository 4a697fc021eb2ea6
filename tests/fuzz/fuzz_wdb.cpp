// WORLD.wdb lines: a code, a latitude and a longitude per line, drawn onto a small picture.
#include "FuzzSupport.h"

#include "Coastline.h"
#include "Errors.h"
#include "MapState.h"

#include <QImage>

void PrepareFuzzTarget()
{
    ResetMapState();
    MapScale = 2.0L;
    SetMapPictureSize(720, 360);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QImage picture(720, 360, QImage::Format_RGB32);
    std::array<QColor, 9> colors;
    colors.fill(Qt::red);
    TWdbDrawing drawing(picture, colors);
    try {
        drawing.DrawWdbText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const KestroError&) {
        // A line that does not hold three numbers stops the drawing with its message.
    }
    return 0;
}
