<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tyk::rovalo::api2::Backend</name>
    <message>
        <source>The address &quot;%1&quot; names no world file</source>
        <translation>Die Adresse „%1“ nennt keine Weltdatei</translation>
    </message>
</context>
<context>
    <name>tyk::rovalo::api2::Com</name>
    <message>
        <source>No robot is known at the address &quot;%1&quot;</source>
        <translation>Unter der Adresse „%1“ ist kein Roboter bekannt</translation>
    </message>
    <message>
        <source>No answer from the robot at &quot;%1&quot;</source>
        <translation>Keine Antwort vom Roboter unter „%1“</translation>
    </message>
</context>
<context>
    <name>tyk::rovalo::api2::WorldReader</name>
    <message>
        <source>World file &quot;%1&quot;: the file does not exist</source>
        <translation>Weltdatei „%1“: Die Datei gibt es nicht</translation>
    </message>
</context>
</TS>
