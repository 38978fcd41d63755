<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kavrik::units::navigation::PathDriver</name>
    <message>
        <source>Path Driver: the %1 coupling (%2 %3, %4, min %5, max %6, %7 %8, %9 %10) breaks 0 &lt;= min &lt;= max &lt;= 1, delta dphi &gt;= 0 or 0 &lt;= reset min &lt;= 1; the last valid coupling stays</source>
        <translation>Pfadregler: Die Kopplung für %1 (%2 %3, %4, min %5, max %6, %7 %8, %9 %10) verletzt 0 &lt;= min &lt;= max &lt;= 1, delta dphi &gt;= 0 oder 0 &lt;= reset min &lt;= 1; die letzte gültige Kopplung bleibt</translation>
    </message>
    <message>
        <source>Path Driver: the %1 coupling (%2 %3, %4 with fewer than two elements, min %5, max %6, %7 %8, %9 %10) breaks 0 &lt;= min &lt;= max &lt;= 1, delta dphi &gt;= 0 or 0 &lt;= reset min &lt;= 1; the last valid coupling stays</source>
        <translation>Pfadregler: Die Kopplung für %1 (%2 %3, %4 mit weniger als zwei Elementen, min %5, max %6, %7 %8, %9 %10) verletzt 0 &lt;= min &lt;= max &lt;= 1, delta dphi &gt;= 0 oder 0 &lt;= reset min &lt;= 1; die letzte gültige Kopplung bleibt</translation>
    </message>
    <message>
        <source>velocity</source>
        <translation>die Geschwindigkeit</translation>
    </message>
    <message>
        <source>angular velocity</source>
        <translation>die Winkelgeschwindigkeit</translation>
    </message>
</context>
</TS>
