<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kavrik::units::rovalo::PositionSelector</name>
    <message>
        <source>The stored arm position %1 values long cannot be checked against %2 axes.</source>
        <translation>Die gespeicherte Armstellung mit %1 Werten kann nicht mit %2 Achsen verglichen werden.</translation>
    </message>
</context>
<context>
    <name>kavrik::units::rovalo::RovaloBlock</name>
    <message>
        <source>The unit of type &quot;%1&quot; belongs to no robot device; it skips its steps in this run.</source>
        <translation>Der Block vom Typ „%1“ gehört zu keinem Robotergerät; er wird in diesem Programmlauf in keinem Zyklus ausgeführt.</translation>
    </message>
    <message>
        <source>The unit of type &quot;%1&quot; cannot use the channel number %2 of &quot;%3&quot;: the robot&apos;s channels are numbered 0 to 9.</source>
        <translation>Der Block vom Typ „%1“ kann die Kanalnummer %2 von „%3“ nicht verwenden: Die Kanäle des Roboters sind von 0 bis 9 nummeriert.</translation>
    </message>
</context>
</TS>
