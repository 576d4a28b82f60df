procedure NoteTextOnGetText(var Text: String);
begin
  NotesSeen := NotesSeen + 1;
  Text := Greeting + ': ' + Text + ' (wine ' + IntToStr(Wines) + ', note ' + IntToStr(NotesSeen) + ')';
  SubHidden.Visible := False;
end;
