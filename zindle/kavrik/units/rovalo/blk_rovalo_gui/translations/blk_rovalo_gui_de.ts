<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kavrik::units::rovalo::DrawableScan</name>
    <message>
        <source>A laser scan of %1 ranges is drawn with its first %2 only.</source>
        <translation>Von einem Laserscan mit %1 Entfernungen werden nur die ersten %2 gezeichnet.</translation>
    </message>
</context>
<context>
    <name>kavrik::units::rovalo::MotorDebug</name>
    <message>
        <source>The motor debug dialog received a trace record of %1 sample times whose values cover only %2 of them; it plots those.</source>
        <translation>Der Motor-Debug-Dialog hat eine Aufzeichnung mit %1 Abtastzeitpunkten erhalten, deren Werte nur %2 davon abdecken; er zeichnet diese.</translation>
    </message>
</context>
</TS>
