<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tyk::camera::Camera</name>
    <message>
        <source>Camera failure: %1</source>
        <translation>Kamerafehler: %1</translation>
    </message>
    <message>
        <source>There is no camera %1.</source>
        <translation>Die Kamera %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>No camera is selected.</source>
        <translation>Es ist keine Kamera gewählt.</translation>
    </message>
</context>
<context>
    <name>tyk::camera::CameraDevice</name>
    <message>
        <source>The camera offers no format %1.</source>
        <translation>Die Kamera bietet kein Format %1 an.</translation>
    </message>
</context>
<context>
    <name>tyk::camera::FrameConverter</name>
    <message>
        <source>Frame size %1x%2 is not supported.</source>
        <translation>Die Bildgröße %1x%2 wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>A YUYV frame of odd width %1 is not supported.</source>
        <translation>Ein YUYV-Bild mit der ungeraden Breite %1 wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>A YUYV row of %1 bytes is shorter than its %2 bytes of pixels.</source>
        <translation>Eine YUYV-Zeile von %1 Bytes ist kürzer als ihre %2 Bytes an Bildpunkten.</translation>
    </message>
    <message>
        <source>The frame buffer holds %1 bytes, %2 are needed.</source>
        <translation>Der Bildpuffer fasst %1 Bytes, gebraucht werden %2.</translation>
    </message>
    <message>
        <source>The JPEG frame is corrupt: no frame header.</source>
        <translation>Das JPEG-Bild ist beschädigt: Es hat keinen Bildkopf.</translation>
    </message>
    <message>
        <source>The JPEG frame is corrupt: %1</source>
        <translation>Das JPEG-Bild ist beschädigt: %1</translation>
    </message>
    <message>
        <source>The JPEG frame is corrupt.</source>
        <translation>Das JPEG-Bild ist beschädigt.</translation>
    </message>
    <message>
        <source>The frame buffer is too large.</source>
        <translation>Der Bildpuffer ist zu groß.</translation>
    </message>
    <message>
        <source>The pixel format %1 is not supported.</source>
        <translation>Das Pixelformat %1 wird nicht unterstützt.</translation>
    </message>
</context>
<context>
    <name>tyk::camera::V4l2Camera</name>
    <message>
        <source>Unable to open the camera %1: %2.</source>
        <translation>Die Kamera %1 lässt sich nicht öffnen: %2.</translation>
    </message>
    <message>
        <source>Unable to set the format %1: %2.</source>
        <translation>Das Format %1 lässt sich nicht einstellen: %2.</translation>
    </message>
    <message>
        <source>Unable to read the camera&apos;s format: %1.</source>
        <translation>Das Format der Kamera lässt sich nicht lesen: %1.</translation>
    </message>
    <message>
        <source>Unable to start capturing: no buffers: %1.</source>
        <translation>Die Aufnahme lässt sich nicht starten, es gibt keine Puffer: %1.</translation>
    </message>
    <message>
        <source>Unable to start capturing: the camera gave no buffers.</source>
        <translation>Die Aufnahme lässt sich nicht starten: Die Kamera hat keine Puffer bereitgestellt.</translation>
    </message>
    <message>
        <source>Unable to start capturing: buffer %1 unknown: %2.</source>
        <translation>Die Aufnahme lässt sich nicht starten, der Puffer %1 ist unbekannt: %2.</translation>
    </message>
    <message>
        <source>Unable to start capturing: buffer %1 not mapped: %2.</source>
        <translation>Die Aufnahme lässt sich nicht starten, der Puffer %1 lässt sich nicht einblenden: %2.</translation>
    </message>
    <message>
        <source>Unable to start capturing: %1.</source>
        <translation>Die Aufnahme lässt sich nicht starten: %1.</translation>
    </message>
    <message>
        <source>Unable to queue a capture buffer: %1.</source>
        <translation>Ein Aufnahmepuffer lässt sich nicht einreihen: %1.</translation>
    </message>
    <message>
        <source>Unable to take a frame: %1.</source>
        <translation>Das Bild lässt sich nicht lesen: %1.</translation>
    </message>
    <message>
        <source>The camera returned an unknown buffer.</source>
        <translation>Die Kamera hat einen unbekannten Puffer geliefert.</translation>
    </message>
</context>
</TS>
