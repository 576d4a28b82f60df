procedure DrinkAdviceYoungOnGetText(var Text: String);
begin
  if DrinkAdvice(WindowStart, WindowEnd, ThisYear) = 1 then
    Text := Text + ' ' + IntToStr(WindowStart)
  else
    Text := '';
end;
