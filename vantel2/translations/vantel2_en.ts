<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>vantel::MainWindow</name>
    <message numerus="yes">
        <source>%n further error(s) followed; see the message window.</source>
        <translation>
            <numerusform>%n further error followed; see the message window.</numerusform>
            <numerusform>%n further errors followed; see the message window.</numerusform>
        </translation>
    </message>
</context>
</TS>
