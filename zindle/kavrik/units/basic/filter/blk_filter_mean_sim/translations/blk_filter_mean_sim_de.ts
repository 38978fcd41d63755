<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kavrik::units::basic::filter::Mean</name>
    <message>
        <source>The mean filter&apos;s window &quot;n&quot; of %1 is above the limit of %2.</source>
        <translation>Das Fenster „n“ des Mittelwertfilters ist mit %1 größer als die Grenze %2.</translation>
    </message>
</context>
</TS>
