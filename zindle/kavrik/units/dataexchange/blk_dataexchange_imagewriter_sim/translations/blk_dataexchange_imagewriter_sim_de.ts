<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kavrik::units::dataexchange::ImageWriter</name>
    <message>
        <source>no image that can be saved (empty, or not 8 bits per channel)</source>
        <translation>kein speicherbares Bild (leer oder nicht 8 Bit je Kanal)</translation>
    </message>
    <message>
        <source>Image Writer: cannot save &quot;%1&quot;: %2</source>
        <translation>Bilder schreiben: „%1“ kann nicht gespeichert werden: %2</translation>
    </message>
</context>
</TS>
