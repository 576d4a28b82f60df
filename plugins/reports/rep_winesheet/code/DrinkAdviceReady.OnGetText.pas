procedure DrinkAdviceReadyOnGetText(var Text: String);
begin
  if DrinkAdvice(WindowStart, WindowEnd, ThisYear) <> 2 then
    Text := '';
end;
