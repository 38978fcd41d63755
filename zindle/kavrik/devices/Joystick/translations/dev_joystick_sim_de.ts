<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>joystickdevice::Joystick</name>
    <message>
        <source>No joystick &quot;%1&quot; is attached</source>
        <translation>Kein Joystick „%1“ ist angeschlossen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; answers as no joystick</source>
        <translation>„%1“ antwortet nicht als Joystick</translation>
    </message>
    <message>
        <source>Joystick &quot;%1&quot; cannot be opened: %2</source>
        <translation>Der Joystick „%1“ lässt sich nicht öffnen: %2</translation>
    </message>
</context>
</TS>
