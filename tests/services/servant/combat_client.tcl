# Calls the server of an IOR file through Combat, an ORB that shares no code with ours. The types
# are spelled out here, not taken from our IDL, so that a change to the wire format shows.

package require combat
fconfigure stdout -encoding utf-8

set file [open [lindex $argv 0]]
set server [corba::string_to_object [read $file]]

foreach id {VRAjavaserver/JavaServer VRAhxlov/hxlov VRAdbdll/DbDLL VRAdbdll/Other} {
    puts "$id [corba::dii $server {boolean _is_a {{in string}}} IDL:VRA/$id:1.0]"
}
corba::dii $server {void ping {}}

set id IDL:VRA/VRAjavaserver/JavaServerErrorInfo:1.0
set record [list struct $id [list childError [list sequence [list recursive $id]] errCode {enum {ok cannot}} errmsg wstring]]
foreach class [list com.torlenic.hxlovServant.VRAhxlovImpl "Gr\u00fc\u00dfe\u4e16"] {
    corba::dii $server [list {unsigned long} initSession [list {in wstring} {in wstring} [list out $record]]] $class hxlov error
    puts "[dict get $error errCode] <[dict get $error errmsg]>"
}

set id IDL:VRA/VRAdbdll/DbErrorInfo:1.0
set record [list struct $id [list childError [list sequence [list recursive $id]] errCode {unsigned long} errmsg wstring nativeCode long]]
set result [corba::dii $server [list {unsigned long} DbCloseRowset [list {in {unsigned long}} [list out $record]]] 1 error]
puts "$result [dict get $error errCode] <[dict get $error errmsg]>"

corba::dii $server {void shutdownServer {}}
