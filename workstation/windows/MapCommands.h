#pragma once

#include <QImage>
#include <QString>

// Map routines of the main window's unit that other windows use too.

// The map save question; Yes saves the map under its current name. It does not look at
// MapModified: each caller does where it has to.
void AskToSaveMap();
// A new blank picture of the main window's client size, filled with the background colour.
void MakeBlankMapPicture();
// How to draw a new map: an information box.
void ShowDrawHint();
// Draws the coastline database onto the map with the progress gauge in place of the three
// bottom buttons. After a failure the buttons stay hidden and the gauge shows.
void DrawWorldMap();
// Replaces the map picture; the projection takes its size.
void SetMapPicture(const QImage& picture);
