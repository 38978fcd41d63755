<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kavrik::units::dataexchange::ValueWriter</name>
    <message>
        <source>Value Writer: cannot open &quot;%1&quot;: %2</source>
        <translation>Werte schreiben: „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Value Writer: cannot write to &quot;%1&quot;: %2</source>
        <translation>Werte schreiben: In „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
</context>
</TS>
