procedure DrinkAdvicePastOnGetText(var Text: String);
begin
  if DrinkAdvice(WindowStart, WindowEnd, ThisYear) <> 3 then
    Text := '';
end;
