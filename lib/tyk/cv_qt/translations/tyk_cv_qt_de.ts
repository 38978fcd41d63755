<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tyk::cv_qt::segmenter::Dialog</name>
    <message>
        <source>Show image</source>
        <translation>Bild anzeigen</translation>
    </message>
    <message>
        <source>Show segments</source>
        <translation>Segmente anzeigen</translation>
    </message>
    <message>
        <source>Freeze image</source>
        <translation>Bild einfrieren</translation>
    </message>
    <message>
        <source>Add segment</source>
        <translation>Segment hinzufügen</translation>
    </message>
    <message>
        <source>Remove segment</source>
        <translation>Segment entfernen</translation>
    </message>
    <message>
        <source>Move segment up</source>
        <translation>Segment nach oben schieben</translation>
    </message>
    <message>
        <source>Move segment down</source>
        <translation>Segment nach unten schieben</translation>
    </message>
</context>
</TS>
