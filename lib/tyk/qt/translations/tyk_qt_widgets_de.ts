<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tyk::qt::exportdialogs::ImgExportDialog</name>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
    <message>
        <source>Enable compression</source>
        <translation>Kompression aktivieren</translation>
    </message>
    <message>
        <source>Image export</source>
        <translation>Bildexport</translation>
    </message>
    <message>
        <source>Check this if you want to customize the image&apos;s quality</source>
        <translation>Aktivieren Sie dies, um die Qualität des Bildes selbst festzulegen</translation>
    </message>
    <message>
        <source>Adjust quality (if supported by the chosen format)</source>
        <translation>Qualität einstellen (sofern das gewählte Format sie unterstützt)</translation>
    </message>
    <message>
        <source>Enable lossless compression (if supported by the chosen format)</source>
        <translation>Verlustfreie Kompression aktivieren (sofern das gewählte Format sie unterstützt)</translation>
    </message>
</context>
<context>
    <name>tyk::qt::gui::widgets::Progress</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
