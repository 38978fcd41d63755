<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kavrik::units::navigation::PositionDriver</name>
    <message>
        <source>Position Driver: the movement %1 is none of 0 to 3; movement 0 starts instead</source>
        <translation>Positionsregler: Die Bewegung %1 ist keine von 0 bis 3; stattdessen beginnt Bewegung 0</translation>
    </message>
</context>
</TS>
