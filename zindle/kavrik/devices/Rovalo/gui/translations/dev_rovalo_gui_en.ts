<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<!-- The robot device's view texts, in the context the editor looks device texts up in when
     the device description has no entry for them. -->
<context>
    <name>canvo::sdf::ActorTypeRegistry</name>
    <message>
        <source>Minimum angle \[deg]</source>
        <translation>Minimum angle [deg]</translation>
    </message>
    <message>
        <source>Maximum angle \[deg]</source>
        <translation>Maximum angle [deg]</translation>
    </message>
    <message>
        <source>Angle increment \[deg]</source>
        <translation>Angle increment [deg]</translation>
    </message>
    <message>
        <source>Time increment \[s]</source>
        <translation>Time increment [s]</translation>
    </message>
    <message>
        <source>Scan time \[s]</source>
        <translation>Scan time [s]</translation>
    </message>
    <message>
        <source>Minimum range \[m]</source>
        <translation>Minimum range [m]</translation>
    </message>
    <message>
        <source>Maximum range \[m]</source>
        <translation>Maximum range [m]</translation>
    </message>
</context>
</TS>
