<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>localcameradevice::Camera</name>
    <message>
        <source>Available formats are not supported.</source>
        <translation>Die angebotenen Formate werden nicht unterstützt.</translation>
    </message>
    <message>
        <source>Successfully connected to &quot;%1&quot;</source>
        <translation>Mit „%1“ verbunden</translation>
    </message>
    <message>
        <source>Error selecting camera: %1</source>
        <translation>Fehler bei der Wahl der Kamera: %1</translation>
    </message>
    <message>
        <source>Error selecting camera &quot;%1&quot;: %2</source>
        <translation>Fehler bei der Wahl der Kamera „%1“: %2</translation>
    </message>
    <message>
        <source>Disconnected from camera.</source>
        <translation>Von der Kamera getrennt.</translation>
    </message>
    <message>
        <source>Error getting image</source>
        <translation>Fehler beim Lesen des Bildes</translation>
    </message>
</context>
</TS>
