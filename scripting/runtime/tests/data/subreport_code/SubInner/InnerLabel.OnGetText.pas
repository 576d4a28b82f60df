procedure InnerLabelOnGetText(var Text: String);
begin
  Text := 'Inner sees note ' + IntToStr(NotesSeen) + ' of ' + Greeting;
end;
