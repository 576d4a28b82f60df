procedure GlobalVars;
var
  NotesSeen: Integer;
begin
end;
