<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>canvo::project::SDFView</name>
    <message numerus="yes">
        <source>%n of %1 function blocks cannot be inserted. Do you want to continue?</source>
        <translation>
            <numerusform>%n of %1 function blocks cannot be inserted. Do you want to continue?</numerusform>
            <numerusform>%n of %1 function blocks cannot be inserted. Do you want to continue?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>canvo::project::Simulation</name>
    <message numerus="yes">
        <source>Cycle figures of subprogram &quot;%1&quot;: %n step(s), %2 late, longest step %3 ms, mean lateness %4 ms</source>
        <translation>
            <numerusform>Cycle figures of subprogram &quot;%1&quot;: %n step, %2 late, longest step %3 ms, mean lateness %4 ms</numerusform>
            <numerusform>Cycle figures of subprogram &quot;%1&quot;: %n steps, %2 late, longest step %3 ms, mean lateness %4 ms</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Subprogram &quot;%1&quot; falls behind its timeslice: %n of its last %2 steps were late (%3 %).</source>
        <translation>
            <numerusform>Subprogram &quot;%1&quot; falls behind its timeslice: %n of its last %2 steps was late (%3 %).</numerusform>
            <numerusform>Subprogram &quot;%1&quot; falls behind its timeslice: %n of its last %2 steps were late (%3 %).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; %n step(s), %2 late</source>
        <translation>
            <numerusform>&quot;%1&quot; %n step, %2 late</numerusform>
            <numerusform>&quot;%1&quot; %n steps, %2 late</numerusform>
        </translation>
    </message>
</context>
</TS>
