procedure GlobalCreate;
begin
  NotesSeen := 100;
end;
