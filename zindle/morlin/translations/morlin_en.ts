<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>morlin::sfc::SFCTransition</name>
    <message numerus="yes">
        <source>Transition after step(s) %1, condition &quot;%2&quot;: %3</source>
        <translation>
            <numerusform>Transition after step %1, condition &quot;%2&quot;: %3</numerusform>
            <numerusform>Transition after steps %1, condition &quot;%2&quot;: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Transition after step(s) %1, condition &quot;%2&quot;: %3.</source>
        <translation>
            <numerusform>Transition after step %1, condition &quot;%2&quot;: %3.</numerusform>
            <numerusform>Transition after steps %1, condition &quot;%2&quot;: %3.</numerusform>
        </translation>
    </message>
</context>
</TS>
